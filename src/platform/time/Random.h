// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one random generator of the game. Every draw goes through it, so that a run with
// the same seed and the same input is the same run.
class Random {
public:
    static void InitState(std::uint64_t seed);
    static std::uint64_t seed();
    // A float in [0, 1].
    static float value();
    // A float in [min, max].
    static float Range(float min, float max);
    // An int in [min, max); min when the range is empty.
    static int Range(int min, int max);
    static std::mt19937_64& engine();

    // A second stream, seeded with the first, for looks alone (coin scatter, camera jolts):
    // an effect added or tuned then leaves every later draw of play, and so the way a seed
    // plays, as it was.
    static float LookRange(float min, float max);
    static int LookRange(int min, int max);
};

}  // namespace engine
