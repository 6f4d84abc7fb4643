// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::World;

struct Host : engine::Behaviour {};

struct RoutineTest : ::testing::Test {
    World world;
    Host& host = GameObject::Create("host").AddComponent<Host>();
    std::vector<long long> marks;
    void Mark() { marks.push_back(engine::Time::frameCount()); }
};

TEST_F(RoutineTest, RunsAtOnceThenWaitsOneFrame) {
    host.StartCoroutine([](RoutineTest* t) -> Routine {
        t->Mark();
        co_await engine::NextFrame{};
        t->Mark();
        co_await engine::NextFrame{};
        t->Mark();
    }(this));
    EXPECT_EQ(marks, (std::vector<long long>{0}));
    world.Run(3);
    EXPECT_EQ(marks, (std::vector<long long>{0, 1, 2}));
}

TEST_F(RoutineTest, ScaledWaitsStretchUnderTimeScaleAndRealWaitsDoNot) {
    int scaled = -1, real = -1;
    world.clock().SetTimeScale(0.5f);
    host.StartCoroutine([](int* out) -> Routine {
        co_await engine::WaitForSeconds{0.5f};
        *out = static_cast<int>(engine::Time::frameCount());
    }(&scaled));
    host.StartCoroutine([](int* out) -> Routine {
        co_await engine::WaitForSecondsRealtime{0.5f};
        *out = static_cast<int>(engine::Time::frameCount());
    }(&real));
    world.Run(70);
    EXPECT_EQ(real, 30);
    EXPECT_EQ(scaled, 60);
}

TEST_F(RoutineTest, NestedRoutinesAndConditions) {
    bool go = false;
    auto inner = [](RoutineTest* t) -> Routine {
        co_await engine::NextFrame{};
        t->Mark();
    };
    host.StartCoroutine([](RoutineTest* t, bool* flag, decltype(inner) in) -> Routine {
        co_await in(t);
        co_await engine::WaitUntil{[flag] { return *flag; }};
        t->Mark();
    }(this, &go, inner));
    world.Run(5);
    EXPECT_EQ(marks, (std::vector<long long>{1}));
    go = true;
    world.Step();
    EXPECT_EQ(marks, (std::vector<long long>{1, 6}));
    EXPECT_EQ(world.routines().runningCount(), 0);
}

TEST_F(RoutineTest, StopsWhenOwnerIsDisabledOrDestroyed) {
    auto forever = [](RoutineTest* t) -> Routine {
        for (;;) {
            t->Mark();
            co_await engine::NextFrame{};
        }
    };
    host.StartCoroutine(forever(this));
    world.Run(2);
    host.SetEnabled(false);
    world.Run(2);
    EXPECT_EQ(marks.size(), 3u);
    host.SetEnabled(true);
    host.StartCoroutine(forever(this));
    world.Destroy(&host.gameObject());
    world.Run(3);
    EXPECT_EQ(marks.size(), 5u);  // the restart mark and the destroying frame
}

TEST_F(RoutineTest, EndOfFrameAndDelayedCalls) {
    host.StartCoroutine([](RoutineTest* t) -> Routine {
        co_await engine::WaitForEndOfFrame{};
        t->Mark();
    }(this));
    int calls = 0;
    host.Invoke("Ping", 0.1f, [&] { ++calls; });
    EXPECT_TRUE(host.IsInvoking("Ping"));
    world.Step();
    EXPECT_EQ(marks, (std::vector<long long>{1}));
    world.Run(10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host.IsInvoking("Ping"));
    host.InvokeRepeating("Tick", 0.0f, 1.0f / 60.0f, [&] { ++calls; });
    world.Run(3);
    host.CancelInvoke("Tick");
    world.Run(3);
    EXPECT_EQ(calls, 4);
}

}  // namespace
