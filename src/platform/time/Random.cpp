// SPDX-License-Identifier: MIT
#include "platform/time/Random.h"

namespace engine {
namespace {
std::uint64_t g_seed = 1;
std::mt19937_64 g_engine(1);
}  // namespace

void Random::InitState(std::uint64_t seed) {
    g_seed = seed;
    g_engine.seed(seed);
}
std::uint64_t Random::seed() { return g_seed; }
std::mt19937_64& Random::engine() { return g_engine; }

float Random::value() {
    // 24 bits give every float in [0, 1] an even chance, ends included.
    return static_cast<float>(g_engine() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(g_engine() % span));
}

}  // namespace engine
