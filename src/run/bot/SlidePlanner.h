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
// is struck, unless an enemy sees the hero first. A breadth-first search finds the fewest swipes that strike every
// target. Plain value type; the bot rebuilds one from the live scene before each swipe.
class SlidePlanner {
public:
    struct Slide {
        glm::vec3 end{0.0f};
        std::vector<int> struck;  // indices into targets
        bool deadly = false;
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
    };

    // An enemy's sight: a slide that enters it before striking its owner is deadly.
    struct Watcher {
        glm::vec3 position{0.0f};
        glm::vec3 facing{0, 0, 1};
        float range = 1.2f;
        float halfAngle = 17.5f;  // degrees
        int target = -1;          // index into targets
    };

    std::vector<glm::vec3> targets;
    std::vector<Watcher> watchers;
    std::vector<Plate> plates;
    std::vector<Danger> dangers;
    float reach = 1.0f;      // a target this far ahead of the hero is struck
    float halfWidth = 0.5f;  // how far off the line a target is still met
    int maxMoves = 24;

    // One swipe's outcome with every target still standing.
    std::optional<Slide> Simulate(const glm::vec3& from, int dir, const RayStop& stop) const;
    // The first swipe of a shortest plan that strikes every target; none when no plan is
    // found (the bot then tries the swipe that strikes most).
    std::optional<int> NextMove(const glm::vec3& from, const RayStop& stop) const;

    static glm::vec3 Direction(int dir);
};

}  // namespace game
