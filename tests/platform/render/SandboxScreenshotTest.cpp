// SPDX-License-Identifier: MIT
// The sandbox drawn for real under Xvfb: the test runs itself again inside xvfb-run, the
// inner run opens a hidden window, draws the sandbox and writes a screenshot, and the outer
// run checks colour probes at the places where each item was projected.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <stb_image.h>

#include "platform/prefs/Paths.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/sandbox/Sandbox.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"

using namespace engine;

namespace {

constexpr int kFrames = 30;
constexpr const char* kShotVariable = "RENDER_SANDBOX_SHOT";

struct Image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    glm::ivec3 At(int x, int y) const {  // y from the bottom, as screen points are
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(h - 1 - y, 0, h - 1);
        const std::uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Pixels within `radius` of a screen point that satisfy `test`.
    template <class F>
    int Count(glm::vec2 centre, int radius, F test) const {
        int n = 0;
        for (int y = -radius; y <= radius; ++y)
            for (int x = -radius; x <= radius; ++x)
                n += test(At(static_cast<int>(centre.x) + x, static_cast<int>(centre.y) + y)) ? 1 : 0;
        return n;
    }
};

void BuildSandbox(World& world) {
    Paths::SetAssets(std::filesystem::path(GAME_SOURCE_DIR) / "assets");
    Random::InitState(7);
    world.RegisterScene("sandbox", [](World& w) { BuildSandboxScene(w); });
    world.LoadSceneNow("sandbox");
}

// The inner run: draws and saves, nothing else.
void DrawInWindow(const std::string& path) {
    World world;
    WindowOptions options;
    options.hidden = true;
    std::string error;
    auto window = Window::Create(world, options, &error);
    ASSERT_TRUE(window) << error;
    BuildSandbox(world);
    for (int i = 0; i < kFrames; ++i) window->RunFrame();
    ASSERT_TRUE(world.Service<Renderer>().SaveScreenshot(path, &error)) << error;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

TEST(SandboxScreenshot, DrawsEveryItem) {
    if (const char* path = std::getenv(kShotVariable)) {
        DrawInWindow(path);
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const auto dir = std::filesystem::temp_directory_path() / ("render_sandbox_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto shot = dir / "sandbox.png";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "env SDL_VIDEODRIVER=x11 " + std::string(kShotVariable) + "=" + Quote(shot.string()) +
                                " xvfb-run -a -s '-screen 0 1280x1024x24' " + Quote(self) +
                                " --gtest_filter=SandboxScreenshot.DrawsEveryItem > " +
                                Quote((dir / "log.txt").string()) + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream logFile(dir / "log.txt");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    if (status != 0 && log.find("cannot open") != std::string::npos)
        GTEST_SKIP() << "no X display under xvfb-run: " << log;
    ASSERT_EQ(status, 0) << log;

    Image image;
    int n = 0;
    stbi_uc* data = stbi_load(shot.string().c_str(), &image.w, &image.h, &n, 4);
    ASSERT_TRUE(data) << "no screenshot at " << shot;
    image.px.assign(data, data + static_cast<size_t>(image.w) * image.h * 4);
    stbi_image_free(data);
    EXPECT_EQ(image.w, 540);
    EXPECT_EQ(image.h, 960);

    // Replay the same frames headless to learn where everything was.
    World world;
    BuildSandbox(world);
    world.Run(kFrames);
    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    auto screen = [&](const char* name) {
        GameObject* o = GameObject::Find(name);
        EXPECT_TRUE(o) << name;
        return o ? glm::vec2(camera->WorldToScreenPoint(o->transform().position())) : glm::vec2(0);
    };
    auto near = [](glm::ivec3 c, glm::ivec3 want, int tolerance) {
        return std::abs(c.r - want.r) + std::abs(c.g - want.g) + std::abs(c.b - want.b) <= tolerance;
    };
    // Sky above the board.
    EXPECT_GT(image.Count({270, 950}, 4, [&](glm::ivec3 c) { return near(c, {140, 199, 237}, 30); }), 60);
    // Lit boxes keep their hue: red, blue, yellow, green.
    std::vector<GameObject*> found;
    for (int i = 0; i < world.activeScene().rootCount(); ++i)
        if (GameObject* root = world.activeScene().GetRoot(i); root->name() == "Box") found.push_back(root);
    ASSERT_EQ(found.size(), 4u);
    auto hue = [&](GameObject* box, auto test) {
        const glm::vec2 p(camera->WorldToScreenPoint(box->transform().position() + glm::vec3(0, 0.4f, 0)));
        return image.Count(p, 6, test);
    };
    EXPECT_GT(hue(found[0], [](glm::ivec3 c) { return c.r > c.g + 60 && c.r > c.b + 60; }), 80) << "red box";
    EXPECT_GT(hue(found[1], [](glm::ivec3 c) { return c.b > c.r + 60; }), 80) << "blue box";
    EXPECT_GT(hue(found[2], [](glm::ivec3 c) { return c.r > c.b + 80 && c.g > c.b + 50; }), 80) << "yellow box";
    EXPECT_GT(hue(found[3], [](glm::ivec3 c) { return c.g > c.r + 30 && c.g > c.b + 40; }), 80) << "green box";
    // The fan tints the pale floor orange near its apex.
    const glm::vec2 fan = screen("Fan") + glm::vec2(0, 25);
    EXPECT_GT(image.Count(fan, 8, [](glm::ivec3 c) { return c.r > c.b + 50; }), 60) << "fan";
    // Warm sparks above the fountain's box.
    const glm::vec2 sparks = screen("Sparks") + glm::vec2(0, 40);
    EXPECT_GT(image.Count(sparks, 40, [](glm::ivec3 c) { return c.r > 220 && c.g > 120 && c.b < c.g; }), 30)
        << "sparks";
    // The comet is bright, and its cyan trail lies along its orbit.
    const glm::vec2 comet = screen("Comet");
    EXPECT_GT(image.Count(comet, 4, [](glm::ivec3 c) { return c.r > 230 && c.g > 220; }), 20) << "comet";
    EXPECT_GT(image.Count(comet, 40, [](glm::ivec3 c) { return c.b > c.r + 40 && c.g > 120; }), 40) << "trail";
    // The label: white glyphs with their dark outline.
    const glm::vec2 label = screen("Label");
    EXPECT_GT(image.Count(label, 30, [](glm::ivec3 c) { return c.r > 235 && c.g > 235 && c.b > 235; }), 40) << "label";
    EXPECT_GT(image.Count(label, 30, [](glm::ivec3 c) { return c.r + c.g + c.b < 120; }), 40) << "label outline";
    std::filesystem::remove_all(dir);
}

}  // namespace
