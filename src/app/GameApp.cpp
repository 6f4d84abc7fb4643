// SPDX-License-Identifier: MIT
#include "app/GameApp.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>

#include "app/AssetCheckList.h"
#include "app/GameScenes.h"
#include "config/AssetChecks.h"
#include "config/ConfigAssets.h"
#include "core/App.h"
#include "core/AppData.h"
#include "core/GameReport.h"
#include "platform/device/Device.h"
#include "platform/device/QuitSignal.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/prefs/Settings.h"
#include "platform/render/FrameStats.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/sandbox/Sandbox.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/time/StartupTimeline.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/SandboxCanvas.h"
#include "platform/ui/UISystem.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserLoop.h"
#include "platform/web/BrowserPage.h"
#endif

namespace game {

namespace fs = std::filesystem;

GameApp::GameApp(LaunchOptions options) : options_(std::move(options)) {}
GameApp::~GameApp() = default;

bool GameApp::Configure(std::string& error) {
    engine::SetLogLevel(options_.logLevel);

    if (!options_.assetsDir.empty()) engine::Paths::SetAssets(options_.assetsDir);
    std::error_code ec;
    if (!fs::is_directory(engine::Paths::assets(), ec)) {
        error = "assets folder not found: " + engine::Paths::assets().string();
        return false;
    }
    if (!options_.dataDir.empty()) engine::Paths::SetDataDir(options_.dataDir);
    fs::create_directories(engine::Paths::dataDir(), ec);
    if (ec || !fs::is_directory(engine::Paths::dataDir())) {
        error = "cannot create the data folder " + engine::Paths::dataDir().string();
        return false;
    }
    fs::permissions(engine::Paths::dataDir(), fs::perms::owner_all, fs::perm_options::replace, ec);

    auto& settings = engine::Settings::Get();
    settings.Load(engine::Paths::assets() / "settings.json", engine::Paths::configDir() / "settings.json");
    for (const std::string& assignment : options_.settings) {
        if (!settings.SetFromText(assignment)) {
            error = "bad --set value (want key=value): " + assignment;
            return false;
        }
    }
    if (!options_.language.empty()) settings.Set("language", options_.language);
    if (options_.career) {
        if (options_.level > 0) {
            error = "--career plays from the save's own level; it takes no --level";
            return false;
        }
        if (!options_.writePar.empty()) settings.Set("career.writePar", options_.writePar);
        // The career watches every video the screens offer it; a second each keeps it short.
        if (!settings.Has("sdk.video.seconds")) settings.Set("sdk.video.seconds", 1);
    } else if (!options_.writePar.empty()) {
        error = "--write-par needs --career";
        return false;
    }
    if (!options_.windowSize.empty()) {
        int w = 0, h = 0;
        char x = 0;
        std::istringstream in(options_.windowSize);
        if (!(in >> w >> x >> h) || x != 'x' || w < 64 || h < 64) {
            error = "bad --window size (want WxH, at least 64x64): " + options_.windowSize;
            return false;
        }
        settings.Set("window.width", w);
        settings.Set("window.height", h);
    }
    if (options_.headless) {
        settings.Set("headless", true);
        // A headless bot run with no frame budget ends once the bot is done.
        if (options_.frames < 0) settings.Set("bot.quitWhenDone", true);
        // No window and no sound device: SDL's dummy video driver stands in, and the sounds
        // go to the silent backend (SDL's dummy audio device would mix on a thread of its own
        // and hold the quit up to a tenth of a second while that thread sleeps).
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!settings.Has("audio.backend")) settings.Set("audio.backend", "silent");
    }
    // Headless runs have no window to measure: the screen is the configured window size.
    engine::Device::SetScreenSize(settings.GetInt("window.width", 540), settings.GetInt("window.height", 960));
    const engine::Rect2D safe = engine::SafeArea::ScreenRect(glm::vec2(
        static_cast<float>(engine::Device::screenWidth()), static_cast<float>(engine::Device::screenHeight())));
    engine::Device::SetSafeArea({safe.x, safe.y, safe.w, safe.h});

    BindPlatformServices();

    const std::uint64_t seed = options_.seed ? *options_.seed : std::random_device{}();
    engine::Random::InitState(seed);
    return true;
}

void GameApp::BindPlatformServices() {
    // The core reaches the device only through these hooks, so tests can replace them.
    AppData::SetDeviceIdSource([] { return engine::Device::deviceUniqueIdentifier(); });
}

std::string GameApp::FirstScene() const { return options_.scene.empty() ? "Start" : options_.scene; }

void GameApp::RegisterScenes() {
    RegisterGameScenes(*world_, options_);
    // A view of every kind of thing the engine draws, for looking at the renderer and widgets.
    world_->RegisterScene("sandbox", [](engine::World& world) {
        engine::BuildSandboxScene(world);
        engine::BuildSandboxCanvas(world);
    });
}

int GameApp::Run() {
    if (const auto failed = Start()) return *failed;
#ifdef __EMSCRIPTEN__
    // The page drives the frames from here on; main returns and the app lives on.
    engine::BrowserLoop::Start([this](bool shown) { return Frame(shown); },
                               [this] { engine::BrowserPage::Ended(Finish(), options_.reportFile); });
    return 0;
#else
    while (Frame()) {
    }
    return Finish();
#endif
}

std::optional<int> GameApp::Start() {
    std::string error;
    if (!Configure(error)) {
        std::cerr << "game: " << error << '\n';
        return 1;
    }
    engine::StartupTimeline::Mark("settings");
    RegisterAllAssetChecks(options_.checkAssets);
    if (options_.checkAssets) return CheckAssetsAndExit();

    // The window comes first: its first image shows while the content loads.
    world_ = std::make_unique<engine::World>();
    world_->clock().SetTargetFrameRate(60);
    RegisterPerfReport();
    const bool opened = OpenWindow(error);
    if (window_) engine::StartupTimeline::Mark("window");
    if (!opened || !ValidateContent(error) || !StartInput(error)) {
        std::cerr << "game: " << error << '\n';
        window_.reset();
        world_.reset();
        return 1;
    }
    engine::StartupTimeline::Mark("content");
    RegisterScenes();
    const std::string first = FirstScene();
    if (!world_->HasScene(first)) {
        std::cerr << "game: unknown scene '" << first << "'\n";
        window_.reset();
        world_.reset();
        return 1;
    }
    world_->LoadSceneNow(first);
    engine::StartupTimeline::Mark("scene");
    if (started_) started_(*world_);
    return std::nullopt;
}

bool GameApp::Frame(bool shown) {
    if (world_->quitRequested()) return false;
    if (options_.frames >= 0 && world_->clock().frameCount() >= options_.frames) return false;
    if (engine::QuitSignal::Received()) {
        engine::LogInfo("Quitting on signal " + std::to_string(engine::QuitSignal::Number()));
        return false;
    }
    if (window_) {
        window_->PumpEvents();
        FollowScreen();
        auto& renderer = world_->Service<engine::Renderer>();
        renderer.drawThisFrame = shown;
        world_->Step();
        renderer.drawThisFrame = true;
        if (shown) window_->Present();
    } else {
        world_->Step();
    }
    return true;
}

int GameApp::Finish() {
    const int code = SaveScreenshot() ? 0 : 1;
    Shutdown();
    return code;
}

int GameApp::CheckAssetsAndExit() {
    std::string error;
    if (!CheckAssets(engine::Paths::assets(), error)) {
        std::cerr << "game: " << error << '\n';
        return 1;
    }
    std::cout << "assets: every check passed\n";
    return 0;
}

bool GameApp::ValidateContent(std::string& error) {
    // Every lookup of the game trusts its table, so a hole in the content stops the start
    // with the file, row and column instead of a crash in the middle of a run.
    // The tables are read once, into the set the game plays with, and checked there.
    std::vector<std::string> errors;
    ConfigAssets::LoadShared(engine::Paths::assets(), errors);
    errors.clear();
    CheckConfigTables(ConfigAssets::Shared(), errors);
    AssetChecks::RunAll(engine::Paths::assets(), errors);
    for (const std::string& e : errors) engine::LogError(e);
    if (errors.empty()) return true;
    error = errors.front();
    return false;
}

bool GameApp::OpenWindow(std::string& error) {
    if (options_.headless) {
        world_->Service<engine::Renderer>().buildWithoutPixels = false;
        if (!options_.screenshotFile.empty()) {
            error =
                "--screenshot needs a window; run without --headless (under xvfb-run on a machine without a display)";
            return false;
        }
        return true;
    }
    engine::WindowOptions windowOptions = engine::WindowOptions::FromSettings();
    // The check of the partial redraw reads its images back.
    windowOptions.keepImage =
        !options_.screenshotFile.empty() || engine::Settings::Get().GetBool("window.checkPartialRedraw", false);
    window_ = engine::Window::Create(*world_, windowOptions, &error);
    if (!window_) {
        error = "cannot open a window: " + error + " (use --headless to run without one)";
        return false;
    }
    auto& input = world_->Service<engine::InputSystem>();
    window_->SetEventListener([&input](const SDL_Event& e) { input.HandleSdlEvent(e); });
    input.EnableGamepads();
    return true;
}

bool GameApp::StartInput(std::string& error) {
    auto& input = world_->Service<engine::InputSystem>();
    world_->Service<engine::UISystem>();
    if (!options_.inputFile.empty() && !input.LoadScript(options_.inputFile)) {
        error = "the input script " + options_.inputFile + " has errors (see above)";
        return false;
    }
    return true;
}

void GameApp::FollowScreen() {
    // The device layer answers screen and safe-area questions from the window's pixels.
    const glm::ivec2 size = window_->drawableSize();
    engine::Device::SetScreenSize(size.x, size.y);
    const engine::Rect2D safe = engine::SafeArea::ScreenRect(glm::vec2(size));
    engine::Device::SetSafeArea({safe.x, safe.y, safe.w, safe.h});
}

bool GameApp::SaveScreenshot() {
    if (options_.screenshotFile.empty()) return true;
    std::string error;
    if (!world_->Service<engine::Renderer>().SaveScreenshot(options_.screenshotFile, &error)) {
        std::cerr << "game: cannot write the screenshot: " << error << '\n';
        return false;
    }
    return true;
}

void GameApp::RegisterPerfReport() {
    engine::FrameStats& stats = world_->Service<engine::FrameStats>();
    engine::UISystem& ui = world_->Service<engine::UISystem>();
    perfReport_ = GameReport::Register("perf", [this, &stats, &ui] {
        const engine::FrameStats::Summary s = stats.Summarise();
        // Rounded to `places` decimals, so the report prints short numbers.
        auto round = [](double v, int places) {
            const double scale = std::pow(10.0, places);
            return std::round(v * scale) / scale;
        };
        nlohmann::ordered_json section;
        section["frames"] = s.frames;
        section["seconds"] = round(s.seconds, 3);
        section["fps"] = round(s.fps, 2);
        section["frameMsP50"] = round(s.p50Ms, 2);
        section["frameMsP99"] = round(s.p99Ms, 2);
        section["frameMsMax"] = round(s.maxMs, 2);
        section["firstIntervalMs"] = round(s.firstIntervalMs, 2);
        section["framesOver33Ms"] = s.over33Ms;
        section["workMsP50"] = round(s.workP50Ms, 2);
        section["workMsP99"] = round(s.workP99Ms, 2);
        section["cpuSeconds"] = round(s.cpuSeconds, 3);
        section["cores"] = round(s.cores, 2);
        section["peakRssMiB"] = round(s.peakRssMiB, 1);
        section["rssMiB"] = round(s.rssMiB, 1);
        section["drawCalls"] = round(s.drawCalls, 1);
        section["drawCallsMax"] = s.maxDrawCalls;
        section["triangles"] = round(s.triangles, 0);
        section["trianglesMax"] = s.maxTriangles;
        section["redrawnShare"] = round(s.redrawnShare, 3);
        // Canvases refilled over canvases looked at: the rest kept their draw lists.
        section["interfaceRefills"] =
            round(ui.canvasesLooked() > 0 ? static_cast<double>(ui.canvasesRefilled()) / ui.canvasesLooked() : 0.0, 3);
        section["present"] = s.present;
        if (const auto* renderer = world_->FindService<engine::Renderer>(); renderer && renderer->checkPartialRedraw)
            section["partialCheck"] = {{"frames", renderer->partialChecked()},
                                       {"differing", renderer->partialDiffering()},
                                       {"firstDiffering", renderer->firstDifferingFrame()}};
        section["firstFrameMs"] = round(s.firstFrameMs, 1);
        // Where the time before the first image went: each step of the start, in ms since
        // the process started.
        nlohmann::ordered_json marks = nlohmann::ordered_json::object();
        for (const auto& [step, ms] : engine::StartupTimeline::Marks()) marks[step] = round(ms, 1);
        section["startMs"] = std::move(marks);
        return section;
    });
}

void GameApp::Shutdown() {
    // The quit hook of every behaviour runs first: that is where the record is written.
    world_->BroadcastApplicationQuit();
    if (!options_.reportFile.empty())
        GameReport::Write(options_.reportFile, world_->clock().frameCount(), engine::Random::seed());
    GameReport::Unregister(perfReport_);
    // The window hands the renderer back to the null backend, so it goes before the world.
    window_.reset();
    world_.reset();
}

}  // namespace game
