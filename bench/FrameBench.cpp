// SPDX-License-Identifier: MIT
// Cost of one frame of the loop: World::Step() over a scene the size of a busy level.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

namespace {

// A behaviour with a little work every frame, as a patrolling unit or a timer has.
struct Ticker : engine::Behaviour {
    int frames = 0;
    float phase = 0.0f;
    void Update() override {
        ++frames;
        phase += engine::Time::deltaTime();
        // One subtraction is enough while a frame lasts under a second: 0.99 plus a step of 0.02
        // gives 1.01, which wraps to 0.01.
        if (phase > 1.0f) phase -= 1.0f;
    }
};

engine::Routine EveryFrame(int* counter) {
    for (;;) {
        ++*counter;
        // The wait hands control back to the world; without it the endless loop would never let
        // the frame finish.
        co_await engine::NextFrame{};
    }
}

engine::Routine EveryFewSeconds(int* counter) {
    for (;;) {
        ++*counter;
        co_await engine::WaitForSeconds{0.05f};
    }
}

// The routines hold the address of routineSteps, so a Scene has to stay where it was built for as
// long as its world steps.
struct Scene {
    engine::World world;
    std::vector<Ticker*> tickers;
    int routineSteps = 0;

    Scene(int behaviours, int routines, int tweens) {
        engine::GameObject& root = engine::GameObject::Create("Level");
        for (int i = 0; i < behaviours; ++i) {
            engine::GameObject& go = engine::GameObject::Create("Unit_" + std::to_string(i), &root.transform());
            tickers.push_back(&go.AddComponent<Ticker>());
        }
        world.Step();  // Awake and Start
        // The second bound keeps the index inside tickers when a row asks for more routines than
        // behaviours.
        for (int i = 0; i < routines && i < behaviours; ++i) {
            tickers[i]->StartCoroutine(i % 2 == 0 ? EveryFrame(&routineSteps) : EveryFewSeconds(&routineSteps));
        }
        for (int i = 0; i < tweens && i < behaviours; ++i) {
            // Tweens take units from the back and routines from the front. With 1,000 units and
            // 200 of each, routines sit on units 0 to 199 and tweens on 999 down to 800, so no
            // unit has both.
            engine::Transform& t = tickers[behaviours - 1 - i]->transform();
            // Lengths run from 0.5 to 0.99 seconds, so the tweens do not all turn round on the
            // same frame.
            const float length = 0.5f + 0.01f * static_cast<float>(i % 50);
            engine::LocalMoveTo(t, {1.0f, 0.0f, static_cast<float>(i % 7)}, length)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
        world.Step();
    }
};

void BM_FrameStep(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    // The scene is built before this loop, so only the steps are timed.
    for (auto _ : state) scene.world.Step();
    benchmark::DoNotOptimize(scene.routineSteps);
    state.counters["behaviours"] = static_cast<double>(scene.world.activeBehaviourCount());
    state.counters["tweens"] = engine::TweenManager::Of(scene.world).activeCount();
}

// The level-sized frame (1,000 behaviours, 200 routines, 200 tweens), then each part alone.
BENCHMARK(BM_FrameStep)
    ->Args({1000, 200, 200})
    ->Args({1000, 0, 0})
    ->Args({0, 0, 0})
    ->Args({200, 200, 0})
    ->Args({200, 0, 200})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
