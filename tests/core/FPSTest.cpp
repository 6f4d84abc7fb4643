// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "core/FPS.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {

struct FPSTest : ::testing::Test {
    engine::World world;
    FPS& fps = engine::GameObject::Create("FPS").AddComponent<FPS>();
    void TearDown() override {
        FPS::SetClock(nullptr);
        FPS::drawer = nullptr;
    }
};

TEST_F(FPSTest, MeasuresFramesOverEachIntervalOfRealTime) {
    double now = 0.0;
    FPS::SetClock([&] { return now; });
    auto frame = [&](double seconds) {
        now += seconds;
        world.Step();
    };
    frame(0.0);                                // Start takes the time, the first Update counts one frame
    for (int i = 0; i < 15; ++i) frame(0.03);  // 0.45 s: not yet past the interval
    EXPECT_EQ(fps.fps, 0.0f);
    frame(0.1);  // 17 frames in 0.55 s
    EXPECT_NEAR(fps.fps, 17.0 / 0.55, 1e-3);
    EXPECT_EQ(fps.frames, 0);
    EXPECT_DOUBLE_EQ(fps.lastInterval, 0.55);
    EXPECT_EQ(fps.Label(), "FPS: 30.91");
}

TEST_F(FPSTest, EngineClockGivesSixtyAndTheLabelIsDrawnOnlyWhenShown) {
    int draws = 0;
    FPS::drawer = [&](const std::string& label, int size, const glm::vec4& color) {
        ++draws;
        EXPECT_EQ(label.rfind("FPS: ", 0), 0u);
        EXPECT_EQ(size, 40);
        EXPECT_EQ(color, glm::vec4(1, 0, 0, 1));
    };
    world.Run(70);  // the second measurement: the first also counts the frame it started on
    EXPECT_NEAR(fps.fps, 60.0f, 0.01f);
    EXPECT_EQ(draws, 0);
    auto& input = world.Service<engine::InputSystem>();
    input.KeyDown(engine::KeyCode::F3);
    world.Run(3);  // held down: toggled once
    EXPECT_EQ(draws, 3);
    input.KeyUp(engine::KeyCode::F3);
    input.KeyDown(engine::KeyCode::F3);  // same frame: pressed again, hidden
    world.Run(2);
    EXPECT_EQ(draws, 3);
    EXPECT_FALSE(fps.shown);
}

}  // namespace
