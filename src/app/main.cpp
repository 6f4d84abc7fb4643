// SPDX-License-Identifier: MIT
#include "app/GameApp.h"
#include "app/LaunchOptions.h"
#include "platform/device/QuitSignal.h"
#include "platform/time/StartupTimeline.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
    // First of all, so a signal at any moment of the start-up still ends in a save.
    engine::QuitSignal::Install();
    engine::StartupTimeline::Mark("main");
#if defined(__GLIBC__)
    // Blocks of a MiB and more (decoded images, the GL driver's copies of textures) get pages
    // of their own and return them when freed. glibc otherwise raises this threshold after
    // the first such free, and later ones settle in an arena whose top they keep resident.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    game::LaunchOptions options;
    if (auto exitCode = game::ParseLaunchOptions(argc, argv, options)) return *exitCode;
#ifdef __EMSCRIPTEN__
    // The page runs the frames after main has returned, so the app outlives main.
    static game::GameApp app(std::move(options));
#else
    game::GameApp app(std::move(options));
#endif
    return app.Run();
}
