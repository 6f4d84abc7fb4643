// SPDX-License-Identifier: MIT
#include "app/GameApp.h"
#include "app/LaunchOptions.h"
#include "platform/device/QuitSignal.h"
#include "platform/time/StartupTimeline.h"

int main(int argc, char** argv) {
    // First of all, so a signal at any moment of the start-up still ends in a save.
    engine::QuitSignal::Install();
    engine::StartupTimeline::Mark("main");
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
