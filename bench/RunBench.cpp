// SPDX-License-Identifier: MIT
// Cost of one frame of a real run: the whole game scene, a level of the first scene built
// from its layout, the bot playing. Reports the heap allocations made per frame too.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "app/GameScenes.h"
#include "app/LaunchOptions.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/prefs/Settings.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// The counting operators pair malloc with free; GCC cannot see that through the
// replacement and warns about every inlined deallocation.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_RunFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SetLogLevel("error");
    const auto data = std::filesystem::temp_directory_path() / "run-bench-data";
    std::filesystem::remove_all(data);
    engine::Paths::SetAssets(std::filesystem::path(GAME_SOURCE_DIR) / "assets");
    engine::Paths::SetDataDir(data);
    engine::Settings::Get().Set("headless", true);
    engine::Settings::Get().Set("audio.backend", "silent");
    engine::Random::InitState(7);
    {
        engine::World world;
        game::LaunchOptions options;
        options.level = static_cast<int>(state.range(0));
        options.autoplay = true;
        // As a headless game run: frames nobody looks at are not built.
        world.Service<engine::Renderer>().buildWithoutPixels = false;
        game::RegisterGameScenes(world, options);
        world.LoadSceneNow("Game");
        world.Run(400);  // banner, ready panel and the level built: the board is in play
        const long long before = g_allocations.load();
        long long frames = 0;
        for (auto _ : state) {
            world.Step();
            ++frames;
        }
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames));
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_RunFrame)->Arg(10)->Arg(18)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
