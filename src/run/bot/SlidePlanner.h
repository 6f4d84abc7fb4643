// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace game {

// Plans the bot's swipes on the board as it stands: slides run until the first obstacle or
// wall met by a ray (the hero's own rule), turn plates send the hero on along their
// heading, spikes and blades end a plan, and every target within reach of a slide's line
// is struck, unless an enemy sees the hero first. Enemies walk on while the hero slides
// and while it stands at the end of a slide, so their sight is tested along the time line
// of the first swipe. A breadth-first search finds the fewest swipes that strike every
// target. Plain value type; the bot rebuilds one from the live scene before each swipe.
class SlidePlanner {
public:
    // What a slide costs the hero, worst first.
    enum class Risk { none, seenAtEnd, hurt, fatal };

    struct Slide {
        glm::vec3 end{0.0f};
        std::vector<int> struck;  // indices into targets
        Risk risk = Risk::none;
        float seconds = 0.0f;  // slide time, all legs
        bool deadly() const { return risk == Risk::hurt || risk == Risk::fatal; }
    };
    // Where a slide from `from` along board direction `dir` (0 −x, 1 +x, 2 +z, 3 −z) stops;
    // none when the swipe would not move the hero.
    using RayStop = std::function<std::optional<glm::vec3>(const glm::vec3& from, int dir)>;

    struct Plate {
        glm::vec3 position{0.0f};
        int direction = 0;
    };
    struct Danger {
        glm::vec3 a{0.0f}, b{0.0f};  // a segment (a point when a == b)
        float radius = 0.9f;
        bool fatal = true;  // spikes and blades; a shot only hurts
    };

    // An enemy's sight. A slide that enters it before striking its owner costs a hit (or
    // the hero's life, for a bomb).
    struct Watcher {
        glm::vec3 position{0.0f};
        glm::vec3 facing{0, 0, 1};
        glm::vec3 velocity{0.0f};  // units per second while it walks
        float walkFor = 0.0f;      // seconds its walk goes on
        float range = 1.2f;
        float halfAngle = 17.5f;  // degrees
        int target = -1;          // index into targets
        bool fatal = false;

        glm::vec3 At(float seconds) const;
        bool Sees(const glm::vec3& p, float seconds, float margin) const;
    };

    std::vector<glm::vec3> targets;
    std::vector<Watcher> watchers;
    std::vector<Plate> plates;
    std::vector<Danger> dangers;
    std::vector<Danger> shots;  // where shots in flight land: no place to stop
    float reach = 1.0f;         // a target this far ahead of the hero is struck
    float halfWidth = 0.5f;     // how far off the line a target is still met
    float standSeconds = 0.4f;  // how long the hero stands at a slide's end before the next swipe
    float startSeconds = 0.0f;  // from now until the first swipe moves the hero
    int maxMoves = 24;

    // One swipe's outcome with every target still standing, starting `at` seconds from now.
    // `lax` leaves out the sight of enemies that walk on (where they stand now says little
    // about where they stand a few swipes on).
    std::optional<Slide> Simulate(const glm::vec3& from, int dir, const RayStop& stop, float at = 0.0f,
                                  bool lax = false) const;

    struct Choice {
        int move = -1;
        bool complete = false;  // the move starts a plan that strikes every target
        Risk risk = Risk::none;
        int struck = 0;  // targets the whole plan strikes
        // Neither a whole plan nor a step towards striking something: only a swipe that moves.
        bool idle() const { return !complete && struck == 0; }
    };
    // The first swipe of a shortest safe plan that strikes every target; else the first
    // swipe towards the safe state with the fewest targets left; else the least risky
    // swipe that moves. `banned` swipes are left out (the bot bans one that stalled).
    Choice Choose(const glm::vec3& from, const RayStop& stop, int banned = -1) const;
    // Whether standing at `p` for `seconds` from now is seen by an enemy.
    bool Exposed(const glm::vec3& p, float seconds) const;
    // Whether a shot in flight lands at `p`.
    bool UnderFire(const glm::vec3& p) const;

    std::optional<int> NextMove(const glm::vec3& from, const RayStop& stop) const;

    static glm::vec3 Direction(int dir);

private:
    Choice Search(const glm::vec3& from, const RayStop& stop, int banned, bool lax) const;

public:
    // Seconds the hero takes to slide `length` units (it speeds up as it goes).
    static float SlideSeconds(float length);
};

}  // namespace game
