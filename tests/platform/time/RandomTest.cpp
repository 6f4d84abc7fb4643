// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "platform/time/Random.h"

namespace {

std::vector<float> PlayDraws(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) out.push_back(engine::Random::Range(0.0f, 1.0f));
    return out;
}

// Draws for looks, however many, leave the draws of play as the seed gives them; both
// streams repeat with the seed.
TEST(Random, LookDrawsLeaveThePlayStreamAlone) {
    engine::Random::InitState(42);
    const std::vector<float> plain = PlayDraws(8);

    engine::Random::InitState(42);
    std::vector<float> looks, mixed;
    for (int i = 0; i < 8; ++i) {
        looks.push_back(engine::Random::LookRange(0.0f, 1.0f));
        engine::Random::LookRange(-180, 181);
        mixed.push_back(engine::Random::Range(0.0f, 1.0f));
    }
    EXPECT_EQ(mixed, plain);
    EXPECT_NE(looks, plain) << "a stream of its own";

    engine::Random::InitState(42);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(engine::Random::LookRange(0.0f, 1.0f), looks[static_cast<size_t>(i)]);
        engine::Random::LookRange(-180, 181);
    }
}

}  // namespace
