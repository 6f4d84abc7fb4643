// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "app/LaunchOptions.h"

namespace engine {
class Window;
class World;
}  // namespace engine

namespace game {

// The running program: sets up paths, settings and the random seed from the launch
// options, registers the scenes, runs the frame loop (back to back when headless, paced
// to the display otherwise) and quits the way the application quits. Lives for the
// whole process.
class GameApp {
public:
    explicit GameApp(LaunchOptions options);
    ~GameApp();

    // Returns the process exit code: 0 on a clean quit.
    int Run();

private:
    bool Configure(std::string& error);
    void BindPlatformServices();
    void RegisterScenes();
    std::string FirstScene() const;
    int CheckAssetsAndExit();
    bool ValidateContent(std::string& error);
    bool OpenWindow(std::string& error);
    bool StartInput(std::string& error);
    void FollowScreen();
    bool SaveScreenshot();
    // The "perf" section of --report: frame times, CPU, memory, draw calls.
    void RegisterPerfReport();
    void Shutdown();

    LaunchOptions options_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::Window> window_;
    int perfReport_ = 0;
};

}  // namespace game
