// SPDX-License-Identifier: MIT
// Cost of one frame of a real run: the whole game scene, a level of the first scene built
// from its layout, played either from a fixed input script (the game alone) or by the bot
// (whose planning allocates on its own). Reports the heap allocations made per frame too.
//
// RUN_BENCH_TRACE=FILE writes the call stack of every allocation made in the measured
// frames to FILE (raw addresses relative to the executable, one stack a line, for
// `addr2line -f -C -i -e bench/RunBench`).
#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "app/GameScenes.h"
#include "app/LaunchOptions.h"
#include "core/GameReport.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/prefs/Settings.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"

extern "C" char __executable_start;

namespace {
std::atomic<long long> g_allocations{0};
int g_traceFd = -1;
thread_local bool t_inTrace = false;

// Written with no allocation of its own: the stack as hex offsets into the executable.
void TraceAllocation(std::size_t size) {
    t_inTrace = true;
    void* frames[40];
    const int n = backtrace(frames, 40);
    char line[40 * 20 + 32];
    int len = std::snprintf(line, sizeof line, "%zu", size);
    const auto base = reinterpret_cast<std::uintptr_t>(&__executable_start);
    for (int i = 1; i < n && len < static_cast<int>(sizeof line) - 20; ++i)
        len += std::snprintf(line + len, sizeof line - static_cast<size_t>(len), " %lx",
                             static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(frames[i]) - base));
    line[len++] = '\n';
    [[maybe_unused]] const ssize_t written = write(g_traceFd, line, static_cast<size_t>(len));
    t_inTrace = false;
}
}  // namespace

// The counting operators pair malloc with free; GCC cannot see that through the
// replacement and warns about every inlined deallocation.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_traceFd >= 0 && !t_inTrace) TraceAllocation(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr long long kWarmUpFrames = 400;  // banner, ready panel and the level built: the board is in play
constexpr long long kMeasuredFrames = 600;
// The board takes swipes from about frame 300; the script starts then, so the measured
// frames are frames of a run under way.
constexpr long long kFirstSwipe = 301;

// A handful of swipes round the board, repeated over the measured frames and a little
// beyond: the hero keeps sliding, striking what it meets and drawing fire (on levels 10 and
// 18 it is hit and still standing after the measured frames; the label says so).
engine::InputScript SwipeScript() {
    static constexpr const char* kCycle[] = {"up", "right", "down", "right", "up", "left", "down", "left"};
    std::string text;
    int i = 0;
    for (long long frame = kFirstSwipe; frame < kWarmUpFrames + 2 * kMeasuredFrames; frame += 20)
        text += std::to_string(frame) + " swipe " + kCycle[i++ % 8] + "\n";
    return engine::InputScript::Parse(text, "bench");
}

void RunLevel(benchmark::State& state, bool bot) {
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
        options.autoplay = bot;
        // As a headless game run: frames nobody looks at are not built.
        world.Service<engine::Renderer>().buildWithoutPixels = false;
        if (!bot) world.Service<engine::InputSystem>().Play(SwipeScript());
        game::RegisterGameScenes(world, options);
        world.LoadSceneNow("Game");
        world.Run(kWarmUpFrames);
        const char* tracePath = std::getenv("RUN_BENCH_TRACE");
        if (tracePath) g_traceFd = open(tracePath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const long long before = g_allocations.load();
        long long frames = 0;
        for (auto _ : state) {
            world.Step();
            ++frames;
        }
        const long long allocations = g_allocations.load() - before;
        if (g_traceFd >= 0) close(g_traceFd);
        g_traceFd = -1;
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
        // Where the run stands after the measured frames, so a variant that dies early shows.
        const auto run = game::GameReport::Build(world.clock().frameCount(), 7).value("run", nlohmann::ordered_json{});
        if (run.is_object()) {
            const auto hero = run.value("hero", nlohmann::ordered_json::object());
            const std::string health =
                hero.value("dieBool", false)
                    ? "hero down"
                    : "hero health " + std::to_string(static_cast<int>(hero.value("bloodVolume", 0.0)));
            state.SetLabel(run.value("outcome", std::string("?")) + ", kills " + std::to_string(run.value("kills", 0)) +
                           "/" + std::to_string(run.value("targets", 0)) + ", " + health);
        }
    }
    std::filesystem::remove_all(data);
}

void BM_RunFrameScripted(benchmark::State& state) { RunLevel(state, false); }
void BM_RunFrameBot(benchmark::State& state) { RunLevel(state, true); }

BENCHMARK(BM_RunFrameScripted)->Arg(10)->Arg(18)->Arg(177)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);
BENCHMARK(BM_RunFrameBot)->Arg(10)->Arg(18)->Arg(177)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

}  // namespace
