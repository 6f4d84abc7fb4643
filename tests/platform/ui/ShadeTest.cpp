// SPDX-License-Identifier: MIT
// A dialog's full-screen shade is not blended over the screen: what is drawn before it is
// drawn darker instead. The lists note which quads are such shades; the GL backend, drawn for
// real under Xvfb (the test runs itself again inside xvfb-run), must give the image that
// blending the quad gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/prefs/Paths.h"
#include "platform/render/Draw2D.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/render/sandbox/Sandbox.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/ui/SandboxCanvas.h"
#include "support/GameProcess.h"

using namespace engine;

namespace {

using testsupport::HaveXvfb;
using testsupport::Quote;
using testsupport::ReadFile;

constexpr const char* kInnerVariable = "SHADE_INNER";

// Only a black translucent quad over the whole canvas, unclipped and untextured, is a shade.
TEST(Shade, OnlyABlackTranslucentQuadOverTheWholeCanvasIsOne) {
    const Texture* texture = Texture::White().get();
    auto glyphs = std::make_shared<Texture>(2, 2, std::vector<std::uint8_t>(16, 128).data());
    struct Case {
        const char* name;
        Rect2D rect;
        glm::vec4 color;
        const Texture* texture;
        bool clipped;
        bool shade;
    };
    const Case cases[] = {
        {"shade", {-10, -10, 740, 1300}, {0, 0, 0, 0.45f}, nullptr, false, true},
        {"white texture samples nothing", {0, 0, 720, 1280}, {0, 0, 0, 0.6f}, texture, false, true},
        {"short of an edge", {0, 0, 720, 1270}, {0, 0, 0, 0.45f}, nullptr, false, false},
        {"coloured", {0, 0, 720, 1280}, {0.1f, 0, 0, 0.45f}, nullptr, false, false},
        {"opaque", {0, 0, 720, 1280}, {0, 0, 0, 1}, nullptr, false, false},
        {"textured", {0, 0, 720, 1280}, {0, 0, 0, 0.45f}, glyphs.get(), false, false},
        {"clipped", {0, 0, 720, 1280}, {0, 0, 0, 0.45f}, nullptr, true, false},
    };
    for (const Case& c : cases) {
        Draw2D list;
        list.SetCanvasSize({720, 1280});
        list.Quad(Rect2D{10, 10, 50, 50}, {1, 0, 0, 1});
        if (c.clipped) list.PushClip(Rect2D{0, 0, 720, 1280});
        list.Quad(c.rect, c.texture, Rect2D{0, 0, 1, 1}, c.color);
        ASSERT_EQ(list.shades().size(), c.shade ? 1u : 0u) << c.name;
        if (!c.shade) continue;
        EXPECT_EQ(list.shades()[0].first, 6u) << c.name;
        EXPECT_NEAR(list.shades()[0].keep, 1.0f - c.color.a, 0.5f / 255) << c.name;
    }
}

// The inner run: the sandbox (3D board and interface) drawn, then with a canvas over it
// holding a shade, darkened in place, and with one a hair from black, which is blended.
void CompareInWindow() {
    World world;
    WindowOptions options;
    options.hidden = true;
    options.keepImage = true;
    options.msaa = 0;
    options.partial = false;
    std::string error;
    auto window = Window::Create(world, options, &error);
    ASSERT_TRUE(window) << error;
    Renderer& renderer = world.Service<Renderer>();
    Paths::SetAssets(std::filesystem::path(GAME_SOURCE_DIR) / "assets");
    Random::InitState(7);
    world.RegisterScene("sandbox", [](World& w) {
        BuildSandboxScene(w);
        BuildSandboxCanvas(w);
    });
    world.LoadSceneNow("sandbox");
    // The list over everything is refilled between two draws of one frame, so only the shade differs.
    Draw2D top;
    top.SetCanvasSize({720, 1280});
    renderer.Add(top);
    for (int i = 0; i < 5; ++i) world.Step();
    auto draw = [&](glm::vec4 colour, std::vector<std::uint8_t>& image) {
        top.Clear();
        top.Quad(Rect2D{-20, -20, 760, 1320}, colour);
        // Drawn after the shade: the middle of the screen stays as bright as it is drawn.
        top.Quad(Rect2D{260, 540, 200, 200}, {0.9f, 0.8f, 0.1f, 1.0f});
        renderer.backend().Draw(renderer.lastFrame());
        int width = 0, height = 0;
        ASSERT_TRUE(renderer.backend().ReadPixels(image, width, height, error)) << error;
    };
    std::vector<std::uint8_t> darkened, blended;
    draw({0, 0, 0, 0.55f}, darkened);
    ASSERT_EQ(top.shades().size(), 1u);
    draw({1.0f / 255, 0, 0, 0.55f}, blended);
    ASSERT_EQ(top.shades().size(), 0u);
    ASSERT_EQ(darkened.size(), blended.size());
    int worst = 0, lit = 0;
    for (size_t i = 0; i < darkened.size(); i += 4)
        for (size_t k = 0; k < 3; ++k) {
            worst = std::max(worst, std::abs(static_cast<int>(darkened[i + k]) - static_cast<int>(blended[i + k])));
            lit += darkened[i + k] > 120 ? 1 : 0;
        }
    // One step of rounding per blend, and the near-black shade's red adds one more.
    EXPECT_LE(worst, 4);
    EXPECT_GT(lit, 1000) << "the image over the shade shows undarkened";
    std::printf("shade compared: worst %d\n", worst);
}

TEST(Shade, DarkeningWhatIsUnderAShadeGivesTheImageBlendingItGives) {
    if (std::getenv(kInnerVariable)) {
        CompareInWindow();
        return;
    }
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const auto log = std::filesystem::temp_directory_path() / ("shade_" + std::to_string(::getpid()) + ".log");
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const int status = testsupport::RunUnderXvfb(
        std::string(kInnerVariable) + "=1",
        Quote(self) + " --gtest_filter=Shade.DarkeningWhatIsUnderAShadeGivesTheImageBlendingItGives", log);
    const std::string output = ReadFile(log);
    std::filesystem::remove(log);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("shade compared:"), std::string::npos) << output;
}

}  // namespace
