// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "run/LevelLayout.h"

namespace game {

// Proves that an authored layout can be cleared, before any scene exists: plays the hero's
// slides over the board as the file places it (start at the origin, slide until the first
// obstacle's stand-off or the boundary line, strike every target passed within reach, turn on
// turn plates, stop at a chest to open it, die on spikes and blades) and searches the fewest
// swipes that strike every target. Enemies stand where they are placed and fall at the first
// strike: the bound is on the board, not on the fight. The level tool's checker plays by the
// same rules; a test holds the two to the same answer on every shipped layout. Stateless.
class LevelSolver {
public:
    struct Solution {
        std::vector<int> moves;  // board directions, 0 −x, 1 +x, 2 +z, 3 −z
        float seconds = 0.0f;    // estimate of a player's time: the ready panel, a pause and each slide
    };

    // Hero rules the board is played with.
    static constexpr float kMinSlide = 1.0f;         // a surface nearer than this starts no slide
    static constexpr float kReach = 1.0f;            // a target this far ahead is struck
    static constexpr float kTargetHalfWidth = 0.5f;  // how far off the line a target is met
    static constexpr float kHeroHalfWidth = 0.4f;
    static constexpr float kSpikeRadius = 0.5f + kHeroHalfWidth;
    static constexpr float kBladeRadius = 0.75f + kHeroHalfWidth;
    static constexpr float kThinkSeconds = 0.8f;
    static constexpr float kReadySeconds = 3.0f;

    // The shortest clear within `maxMoves`, or none. `error` is set (and none returned) when
    // the board is ambiguous: a surface exactly kMinSlide away, or plates that turn in a loop.
    static std::optional<Solution> Solve(const LevelLayout& layout, std::string& error, int maxMoves = 40);

    // A spot the hero can reach from the start where it is stuck for good: every swipe there
    // starts no slide or (through a turn plate) brings it back. Targets are left standing;
    // `error` is set as by Solve when the board is ambiguous.
    static std::optional<glm::vec3> Pocket(const LevelLayout& layout, std::string& error);

    static const char* DirectionName(int dir);
};

}  // namespace game
