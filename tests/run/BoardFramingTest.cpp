// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "run/BoardFraming.h"

namespace {

using game::BoardFraming;

struct FrameCase {
    const char* name;
    float width, height;  // pixels of a portrait phone
    float fieldOfView;
    float freeTop;  // bottom of the HUD's top band, from the bottom of the screen
};

class BoardFramingTest : public testing::TestWithParam<FrameCase> {};

// Every corner of the board and the gate's top land inside the free band, and the board
// fills it: not a small board in the middle of the screen.
TEST_P(BoardFramingTest, TheWholeBoardSitsBelowTheTopBand) {
    const FrameCase& c = GetParam();
    const float aspect = c.width / c.height, pitch = 64.0f;
    const glm::vec3 camera = BoardFraming::CameraPosition(pitch, c.fieldOfView, aspect, 0.0f, c.freeTop);
    float lowest = 1.0f, highest = 0.0f, widest = 0.0f;
    for (const glm::vec3& p : BoardFraming::Points()) {
        const glm::vec3 s = BoardFraming::Project(p, camera, pitch, c.fieldOfView, aspect);
        EXPECT_GT(s.z, 0.0f) << "in front of the camera";
        EXPECT_GE(s.x, 0.0f);
        EXPECT_LE(s.x, 1.0f);
        EXPECT_GE(s.y, 0.0f);
        EXPECT_LE(s.y, c.freeTop) << "under the top band: " << p.x << ", " << p.y << ", " << p.z;
        lowest = std::min(lowest, s.y);
        highest = std::max(highest, s.y);
        widest = std::max(widest, std::abs(s.x - 0.5f) * 2.0f);
    }
    EXPECT_TRUE(highest - lowest > 0.9f * c.freeTop || widest > 0.9f) << "the board fills its band";
}

INSTANTIATE_TEST_SUITE_P(Phones, BoardFramingTest,
                         testing::Values(FrameCase{"nineBySixteen", 720, 1280, 60, 1.0f - 161.0f / 1280.0f},
                                         FrameCase{"nineByEighteen", 720, 1440, 68, 1.0f - 161.0f / 1440.0f},
                                         FrameCase{"nineByNineteenHalf", 720, 1560, 68, 1.0f - 201.0f / 1560.0f},
                                         FrameCase{"noHud", 540, 960, 60, 1.0f}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
