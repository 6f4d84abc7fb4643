// SPDX-License-Identifier: MIT
// The sandbox drawn for real under Xvfb: the test runs itself again inside xvfb-run, the
// inner run opens a hidden window, draws the sandbox and writes a screenshot, and the outer
// run checks colour probes at the places where each item was projected.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <stb_image.h>

#include "platform/prefs/Paths.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/Window.h"
#include "platform/render/sandbox/Sandbox.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "support/GameProcess.h"

using namespace engine;

namespace {

using testsupport::HaveXvfb;
using testsupport::Quote;
using testsupport::ReadFile;
using testsupport::RunUnderXvfb;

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

// The inner run (inside xvfb-run): draws and saves, nothing else.
void DrawInWindow(const std::string& path) {
    World world;
    WindowOptions options;
    options.hidden = true;
    options.keepImage = true;
    options.gles = std::getenv("RENDER_SANDBOX_GLES") != nullptr;
    // The GLES run also smooths its edges (no multisampling there), so every item must
    // still show through that pass.
    options.smooth = options.gles;
    if (options.smooth) options.msaa = 0;
    std::string error;
    auto window = Window::Create(world, options, &error);
    ASSERT_TRUE(window) << error;
    std::printf("GL: %s\n", window->glVersion().c_str());
    BuildSandbox(world);
    for (int i = 0; i < kFrames; ++i) window->RunFrame();
    ASSERT_TRUE(world.Service<Renderer>().SaveScreenshot(path, &error)) << error;
}

bool LoadPng(const std::filesystem::path& path, Image& image) {
    int n = 0;
    stbi_uc* data = stbi_load(path.string().c_str(), &image.w, &image.h, &n, 4);
    if (!data) return false;
    image.px.assign(data, data + static_cast<size_t>(image.w) * image.h * 4);
    stbi_image_free(data);
    return true;
}

struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// Checks each item of the sandbox at the place where a headless replay of the same frames
// projected it.
void ProbeSandbox(const Image& image) {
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
    // Sky above the board, in the corner the interface leaves open.
    EXPECT_GT(image.Count({6, 950}, 4, [&](glm::ivec3 c) { return near(c, {140, 199, 237}, 30); }), 60) << "sky";
    // Lit boxes keep their hue: red, blue, yellow, green.
    std::vector<GameObject*> found;
    for (int i = 0; i < world.activeScene().rootCount(); ++i)
        if (GameObject* root = world.activeScene().GetRoot(i); root->name() == "Box") found.push_back(root);
    ASSERT_EQ(found.size(), 4u);
    auto hue = [&](GameObject* box, auto test) {
        // The face towards the camera, clear of the sparks above the red one.
        const glm::vec2 p(camera->WorldToScreenPoint(box->transform().position() + glm::vec3(0, 0, -0.3f)));
        return image.Count(p, 6, test);
    };
    EXPECT_GT(hue(found[0], [](glm::ivec3 c) { return c.r > c.g + 60 && c.r > c.b + 60; }), 80) << "red box";
    EXPECT_GT(hue(found[1], [](glm::ivec3 c) { return c.b > c.r + 60; }), 80) << "blue box";
    EXPECT_GT(hue(found[2], [](glm::ivec3 c) { return c.r > c.b + 80 && c.g > c.b + 50; }), 80) << "yellow box";
    EXPECT_GT(hue(found[3], [](glm::ivec3 c) { return c.g > c.r + 30 && c.g > c.b + 40; }), 80) << "green box";
    // The fan tints the pale floor orange a third of the way along its middle ray.
    GameObject* fanObject = GameObject::Find("Fan");
    ASSERT_TRUE(fanObject);
    const Mesh& fanMesh = *fanObject->GetComponent<MeshRenderer>()->mesh;
    ASSERT_GT(fanMesh.vertices.size(), 13u);
    const glm::vec3 fanPoint = fanObject->transform().TransformPoint(fanMesh.vertices[13] / 3.0f);
    const glm::vec2 fan(camera->WorldToScreenPoint(fanPoint));
    EXPECT_GT(image.Count(fan, 8, [](glm::ivec3 c) { return c.r > c.b + 50; }), 60) << "fan";
    // Warm sparks above the fountain's box (the red box below them is darker and redder).
    GameObject* sparksObject = GameObject::Find("Sparks");
    ASSERT_TRUE(sparksObject);
    const glm::vec2 sparks(camera->WorldToScreenPoint(sparksObject->transform().position() + glm::vec3(0, 0.7f, 0)));
    EXPECT_GT(image.Count(sparks, 20, [](glm::ivec3 c) { return c.r > 230 && c.g > 150 && c.b < 170; }), 25)
        << "sparks";
    // The comet is bright, and its cyan trail lies along its orbit.
    const glm::vec2 comet = screen("Comet");
    EXPECT_GT(image.Count(comet, 4, [](glm::ivec3 c) { return c.r > 230 && c.g > 220; }), 20) << "comet";
    // Halfway along the trail the ribbon tints the floor blue.
    const auto* trail = GameObject::Find("Comet")->GetComponent<TrailRenderer>();
    ASSERT_GT(trail->positionCount(), 10);
    const glm::vec2 midTrail(camera->WorldToScreenPoint(trail->GetPosition(trail->positionCount() / 2)));
    EXPECT_GT(image.Count(midTrail, 3, [](glm::ivec3 c) { return c.b > c.r + 25; }), 25) << "trail";
    // The label: white glyphs with their dark outline.
    const glm::vec2 label = screen("Label");
    EXPECT_GT(image.Count(label, 30, [](glm::ivec3 c) { return c.r > 235 && c.g > 235 && c.b > 235; }), 40) << "label";
    // Its outline: white glyph pixels with a dark pixel right next to them.
    int outlined = 0;
    for (int y = -30; y <= 30; ++y)
        for (int x = -60; x <= 60; ++x) {
            const glm::ivec2 p(static_cast<int>(label.x) + x, static_cast<int>(label.y) + y);
            const glm::ivec3 c = image.At(p.x, p.y);
            if (c.r < 235 || c.g < 235 || c.b < 235) continue;
            outlined += image.Count(glm::vec2(p), 3, [](glm::ivec3 d) { return d.r + d.g + d.b < 250; }) > 0 ? 1 : 0;
        }
    EXPECT_GT(outlined, 600) << "label outline";  // about 1,700 with it, 120 without
}

class SandboxScreenshot : public ::testing::TestWithParam<bool> {};

TEST_P(SandboxScreenshot, DrawsEveryItem) {
    if (const char* path = std::getenv(kShotVariable)) {
        DrawInWindow(path);
        return;
    }
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const bool gles = GetParam();
    TempDir dir("render_sandbox");
    const auto shot = dir.path / "sandbox.png";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string environment =
        std::string(kShotVariable) + "=" + Quote(shot.string()) + (gles ? " RENDER_SANDBOX_GLES=1" : "");
    const int status =
        RunUnderXvfb(environment, Quote(self) + " --gtest_filter=" + info->test_suite_name() + "." + info->name(),
                     dir.path / "log.txt");
    const std::string log = ReadFile(dir.path / "log.txt");
    if (status != 0 &&
        (log.find("cannot open a window") != std::string::npos || log.find("cannot start video") != std::string::npos ||
         log.find("Xvfb failed to start") != std::string::npos))
        GTEST_SKIP() << "no X display under xvfb-run: " << log;
    if (status != 0 && gles && log.find("no OpenGL") != std::string::npos)
        GTEST_SKIP() << "this GL driver offers no GLES 3.0 context: " << log;
    ASSERT_EQ(status, 0) << log;

    Image image;
    ASSERT_TRUE(LoadPng(shot, image)) << "no screenshot at " << shot;
    EXPECT_EQ(image.w, 540);
    EXPECT_EQ(image.h, 960);

    ProbeSandbox(image);
}

// Desktop GL 3.3 core, and the same shaders as GLES 3.0 (what phones run).
INSTANTIATE_TEST_SUITE_P(Api, SandboxScreenshot, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "GLES3" : "DesktopGL"; });

// The whole game binary: its sandbox scene (with the interface on top) written as PNG.
TEST(GameSandboxScreenshot, WritesTheImage) {
    if (!std::filesystem::exists(GAME_BINARY)) GTEST_SKIP() << "the game binary is not built: " << GAME_BINARY;
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir("game_sandbox");
    const auto shot = dir.path / "s.png";
    const int status =
        RunUnderXvfb("",
                     Quote(GAME_BINARY) + " --scene sandbox --window 540x960 --seed 7 --frames 30 --screenshot " +
                         Quote(shot.string()),
                     dir.path / "log.txt");
    const std::string log = ReadFile(dir.path / "log.txt");
    if (status != 0 && log.find("unknown scene") != std::string::npos)
        GTEST_SKIP() << "the game binary does not offer the sandbox scene yet: " << log;
    ASSERT_EQ(status, 0) << log;
    Image image;
    ASSERT_TRUE(LoadPng(shot, image)) << "no screenshot at " << shot << ": " << log;
    EXPECT_EQ(image.w, 540);
    EXPECT_EQ(image.h, 960);
    // The interface covers the top and the bottom; the 3D items stay in the band between.
    ProbeSandbox(image);
}

}  // namespace
