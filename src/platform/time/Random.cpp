// SPDX-License-Identifier: MIT
#include "platform/time/Random.h"

namespace engine {
namespace {
std::uint64_t g_seed = 1;
std::mt19937_64 g_engine(1);
// Any fixed odd constant keeps the two streams apart for the same seed.
constexpr std::uint64_t kLookSalt = 0x9E3779B97F4A7C15ull;
std::mt19937_64 g_looks(1 ^ kLookSalt);

float Unit(std::mt19937_64& e) { return static_cast<float>(e() >> 40) / static_cast<float>((1u << 24) - 1); }

int IntIn(std::mt19937_64& e, int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(e() % span));
}
}  // namespace

void Random::InitState(std::uint64_t seed) {
    g_seed = seed;
    g_engine.seed(seed);
    g_looks.seed(seed ^ kLookSalt);
}
std::uint64_t Random::seed() { return g_seed; }
std::mt19937_64& Random::engine() { return g_engine; }

// 24 bits give every float in [0, 1] an even chance, ends included.
float Random::value() { return Unit(g_engine); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) { return IntIn(g_engine, min, max); }

float Random::LookRange(float min, float max) { return min + (max - min) * Unit(g_looks); }
int Random::LookRange(int min, int max) { return IntIn(g_looks, min, max); }

}  // namespace engine
