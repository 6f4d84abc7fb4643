// SPDX-License-Identifier: MIT
#include "app/GameApp.h"
#include "app/LaunchOptions.h"

int main(int argc, char** argv) {
    game::LaunchOptions options;
    if (auto exitCode = game::ParseLaunchOptions(argc, argv, options)) return *exitCode;
    game::GameApp app(std::move(options));
    return app.Run();
}
