// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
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

    // Returns the process exit code: 0 on a clean quit. In a browser it returns once the
    // page drives the frames, and the page learns the exit code when the run ends.
    int Run();
    // A tool that drives the game (tools/skillshot) sets itself up here; called once the
    // first scene is loaded, before the first frame.
    void OnStarted(std::function<void(engine::World&)> setUp) { started_ = std::move(setUp); }

private:
    // Everything before the first frame; an exit code when the start failed.
    std::optional<int> Start();
    // One frame of the loop, drawn and shown when `shown` (a page catching up runs frames it
    // never shows); false once the run is over (quit, or the frame budget spent).
    bool Frame(bool shown = true);
    // After the last frame: the screenshot, the quit hooks (which save) and the report.
    int Finish();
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
    std::function<void(engine::World&)> started_;
};

}  // namespace game
