// SPDX-License-Identifier: MIT
// Redrawing only what changed must give the image a whole redraw gives. The test runs itself
// again inside xvfb-run; the inner run opens a hidden window on the software renderer, plays
// the sandbox (3D board and interface) through frames where a text, a scroll view, a moving
// object and effects change, presents each frame (the swap included), then draws the same
// frame again whole and compares the two images pixel by pixel. It does so on each way the
// image is kept: in the window's own back buffer across swaps (GLX, and EGL), and in a
// target of the backend's own copied into the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/prefs/Paths.h"
#include "platform/render/GLBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/sandbox/Sandbox.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/ui/SandboxCanvas.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "support/GameProcess.h"

using namespace engine;

namespace {

using testsupport::HaveXvfb;
using testsupport::Quote;
using testsupport::ReadFile;

constexpr const char* kInnerVariable = "PARTIAL_REDRAW_INNER";

// How the inner run keeps the image: `present` is the path the backend must report.
struct KeepCase {
    const char* name;
    const char* environment;  // for the inner run
    const char* preserve;     // window.preserve
    const char* present;
};
const KeepCase kCases[] = {
    {"glx_window", "", "auto", "window"},
    {"egl_window", "SDL_VIDEO_X11_FORCE_EGL=1", "auto", "window"},
    {"kept_target", "", "false", "copy"},
};

// The inner run (inside xvfb-run).
void CompareInWindow(const KeepCase& keep) {
    World world;
    WindowOptions options;
    options.hidden = true;
    options.keepImage = true;
    options.partial = true;
    options.msaa = 0;
    options.preserve = SwapContract::ParseMode(keep.preserve);
    std::string error;
    auto window = Window::Create(world, options, &error);
    ASSERT_TRUE(window) << error;
    Renderer& renderer = world.Service<Renderer>();
    auto* backend = dynamic_cast<GLBackend*>(&renderer.backend());
    ASSERT_TRUE(backend && backend->redrawsChangedOnly());
    ASSERT_STREQ(backend->presentPath(), keep.present) << window->glVersion();

    Paths::SetAssets(std::filesystem::path(GAME_SOURCE_DIR) / "assets");
    Random::InitState(7);
    world.RegisterScene("sandbox", [](World& w) {
        BuildSandboxScene(w);
        BuildSandboxCanvas(w);
    });
    world.LoadSceneNow("sandbox");
    // The board's effects move all over it; they come in later, so the first frames change
    // only small parts.
    GameObject* fan = GameObject::Find("Fan");
    GameObject* sparks = GameObject::Find("Sparks");
    GameObject* comet = GameObject::Find("Comet");
    ASSERT_TRUE(fan && sparks && comet);
    for (GameObject* effect : {fan, sparks, comet}) effect->SetActive(false);
    GameObject* root = GameObject::Find("SandboxCanvas");
    ASSERT_TRUE(root);
    Transform* label = root->transform().Find("SafeArea/Controls/CountBtn/Text");
    Transform* view = root->transform().Find("SafeArea/Controls/ScrollView");
    ASSERT_TRUE(label && view);

    std::vector<std::uint8_t> kept, whole;
    int width = 0, height = 0, partial = 0, unchanged = 0;
    for (int frame = 0; frame < 56; ++frame) {
        if (frame == 12) label->GetComponent<Text>()->SetText("按下 12 次");
        if (frame == 18) view->GetComponent<ScrollRect>()->SetHorizontalNormalizedPosition(0.4f);
        if (frame == 26) comet->SetActive(true);
        if (frame == 40) {
            fan->SetActive(true);
            sparks->SetActive(true);
        }
        world.Step();
        // Read after the swap: a window that drew into its own back buffer must still hold
        // the image there.
        window->Present();
        const double share = backend->lastRedrawnShare();
        partial += share < 1.0 ? 1 : 0;
        unchanged += share == 0.0 ? 1 : 0;
        ASSERT_TRUE(backend->ReadPixels(kept, width, height, error)) << error;
        backend->RedrawAll();
        backend->Draw(renderer.lastFrame());
        ASSERT_TRUE(backend->ReadPixels(whole, width, height, error)) << error;
        ASSERT_EQ(kept.size(), whole.size());
        int differ = 0, firstX = -1, firstY = -1;
        for (size_t i = 0; i < kept.size(); i += 4)
            if (kept[i] != whole[i] || kept[i + 1] != whole[i + 1] || kept[i + 2] != whole[i + 2]) {
                if (differ++ == 0) {
                    firstX = static_cast<int>((i / 4) % static_cast<size_t>(width));
                    firstY = static_cast<int>((i / 4) / static_cast<size_t>(width));
                }
            }
        EXPECT_EQ(differ, 0) << "frame " << frame << " (redrew " << share << " of the screen), first at " << firstX
                             << ", " << firstY << " from the top";
    }
    // A window that comes back (restored, or a phone's app in the foreground again) may have
    // lost its image: the next frame is drawn whole, where it would redraw a part. (The kept
    // target, after frames of effects all over the board, draws whole for a while anyway.)
    for (GameObject* effect : {fan, sparks, comet}) effect->SetActive(false);
    for (int frame = 0; frame < 3; ++frame) {
        world.Step();
        window->Present();
    }
    if (backend->windowKeepsImage()) {
        EXPECT_LT(backend->lastRedrawnShare(), 1.0);
    }
    SDL_Event restored{};
    restored.type = SDL_WINDOWEVENT;
    restored.window.event = SDL_WINDOWEVENT_RESTORED;
    restored.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window->sdlWindow()));
    SDL_PushEvent(&restored);
    window->PumpEvents();
    world.Step();
    EXPECT_EQ(backend->lastRedrawnShare(), 1.0);
    std::printf("partial frames: %d, unchanged: %d\n", partial, unchanged);
    // The run must have exercised the partial path, not only whole frames.
    EXPECT_GE(partial, 20);
}

TEST(PartialRedraw, KeptImageMatchesAWholeRedrawFrameByFrame) {
    if (const char* inner = std::getenv(kInnerVariable)) {
        for (const KeepCase& keep : kCases)
            if (std::string(inner) == keep.name) CompareInWindow(keep);
        return;
    }
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (const KeepCase& keep : kCases) {
#ifdef __SANITIZE_ADDRESS__
        // Mesa's EGL leaves a few hundred bytes behind in a library SDL unloads with the
        // window, which LeakSanitizer can name no suppression for.
        if (std::string(keep.environment).find("EGL") != std::string::npos) continue;
#endif
        const auto log = std::filesystem::temp_directory_path() /
                         ("partial_redraw_" + std::string(keep.name) + "_" + std::to_string(::getpid()) + ".log");
        const int status = testsupport::RunUnderXvfb(
            std::string(keep.environment) + " " + kInnerVariable + "=" + keep.name,
            Quote(self) + " --gtest_filter=PartialRedraw.KeptImageMatchesAWholeRedrawFrameByFrame", log);
        const std::string output = ReadFile(log);
        std::filesystem::remove(log);
        EXPECT_EQ(status, 0) << keep.name << "\n" << output;
        EXPECT_NE(output.find("partial frames:"), std::string::npos) << keep.name << "\n" << output;
    }
}

}  // namespace
