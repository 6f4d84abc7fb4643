// SPDX-License-Identifier: MIT
// CPU cost of building and submitting one frame of the render sandbox scaled up: 500 extra
// meshes, 300 interface quads and 2,000 glyphs (drawn directly, or as real widgets), with the
// draw-call count as a counter.
// Headless it submits to the null backend (which counts); with a display (DISPLAY set and
// RENDER_BENCH_WINDOW=1) it draws into a hidden window through GL.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/prefs/Paths.h"
#include "platform/render/Draw2D.h"
#include "platform/render/Font.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/sandbox/Sandbox.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIBuild.h"

using namespace engine;

namespace {

// Refills an interface list every frame as a canvas does: panels, icons and text.
class InterfaceLoad final : public Behaviour {
public:
    Draw2D list;
    void Start() override { world().Service<Renderer>().Add(list); }
    void LateUpdate() override {
        list.Clear();
        list.SetCanvasSize({720, 1280});
        for (int i = 0; i < 300; ++i) {
            const float x = static_cast<float>(i % 15) * 48, y = static_cast<float>(i / 15) * 60;
            if (i % 50 == 0) list.PushClip(Rect2D{0, y, 720, 300});
            list.Quad(Rect2D{x, y, 44, 56}, glm::vec4(0.9f, 0.8f, 0.3f, 0.9f));
            if (i % 50 == 49) list.PopClip();
        }
        Font* font = Font::Get(28);
        if (!font) return;
        // 2,000 glyphs: 40 lines of 50 characters, Latin and Chinese mixed.
        static const std::string line = "Level 12 得分 3400 金币 x25 Go! 开始游戏 设置 商店 ok";
        int glyphs = 0;
        for (int row = 0; glyphs < 2000; ++row) {
            const float before = static_cast<float>(list.quadCount());
            list.Text(*font, line, {10, 1270 - static_cast<float>(row % 40) * 30}, glm::vec4(1));
            glyphs += static_cast<int>(static_cast<float>(list.quadCount()) - before);
        }
    }
};

// Turns its object every frame, so its cached vertices are rebuilt every frame.
class Spin final : public Behaviour {
public:
    void Update() override { transform().Rotate({0, 1, 0}); }
};

// The same load through the real widgets: a canvas of 300 sliced images and 40 texts of
// 50 characters, laid out and drawn by the interface system every frame.
void BuildWidgetLoad(World& world) {
    Canvas& canvas = CreateCanvas(world, "WidgetLoad", 5);
    static const char* kSprites[] = {"btn_blue", "btn_green", "bar_bg", "badge_red"};
    for (int i = 0; i < 300; ++i) {
        const float x = static_cast<float>(i % 15) * 48 - 336, y = static_cast<float>(i / 15) * 60 - 600;
        CreateImage(world, "Tile", &canvas.transform(), kSprites[i % 4], {44, 56}, {x, y});
    }
    static const std::string line = "Level 12 得分 3400 金币 x25 Go! 开始游戏 设置 商店 ok";
    for (int row = 0; row < 40; ++row)
        CreateText(world, "Line", &canvas.transform(), line, 24, {700, 30}, {0, 600 - static_cast<float>(row) * 30});
}

struct Scene {
    std::unique_ptr<World> world = std::make_unique<World>();
    std::unique_ptr<Window> window;
    explicit Scene(bool moving, bool widgets = false) {
        // The source tree's assets: benchmarks run from their build folder.
        Paths::SetAssets(std::filesystem::path(__FILE__).parent_path().parent_path() / "assets");
        const char* wantWindow = std::getenv("RENDER_BENCH_WINDOW");
        if (wantWindow && std::getenv("DISPLAY")) {
            WindowOptions options;
            options.hidden = true;
            options.vsync = false;
            window = Window::Create(*world, options);
        }
        BuildSandboxScene(*world);
        auto materials = std::vector<std::shared_ptr<Material>>{Material::Lit({0.9f, 0.4f, 0.4f, 1}),
                                                                Material::Lit({0.4f, 0.7f, 0.9f, 1})};
        for (int i = 0; i < 500; ++i) {
            GameObject& o = GameObject::Create(*world, "Extra");
            o.transform().SetPosition({static_cast<float>(i % 25) * 0.24f - 3,
                                       0.1f + static_cast<float>(i / 25) * 0.05f,
                                       static_cast<float>(i / 25) * 0.4f - 4});
            o.transform().SetLocalScale(glm::vec3(0.18f));
            o.AddComponent<MeshRenderer>(Mesh::Primitive(i % 3 ? PrimitiveType::Box : PrimitiveType::Sphere),
                                         materials[static_cast<size_t>(i % 2)]);
            if (moving) o.AddComponent<Spin>();
        }
        if (widgets)
            BuildWidgetLoad(*world);
        else
            GameObject::Create(*world, "Interface").AddComponent<InterfaceLoad>();
        world->Run(2);  // glyphs into the atlas, caches warm
    }
};

void Frame(benchmark::State& state, bool moving, bool widgets = false) {
    Scene scene(moving, widgets);
    Renderer& renderer = scene.world->Service<Renderer>();
    for (auto _ : state) {
        scene.world->Step();
        if (scene.window) scene.window->PumpEvents();
    }
    state.counters["draw_calls"] = renderer.lastDrawCalls();
    state.counters["vertices"] = static_cast<double>(renderer.lastFrame().vertices.size());
    state.counters["renderables"] = static_cast<double>(renderer.renderableCount());
    state.SetLabel(scene.window ? "GL, hidden window" : "null backend");
}

void BM_SandboxFrame(benchmark::State& state) { Frame(state, false); }
void BM_SandboxFrameAllMoving(benchmark::State& state) { Frame(state, true); }
void BM_SandboxFrameWithWidgets(benchmark::State& state) { Frame(state, false, true); }

// Building the frame alone (sorting, batching, copying), without the rest of the world step.
void BM_BuildFrame(benchmark::State& state) {
    Scene scene(false);
    Renderer& renderer = scene.world->Service<Renderer>();
    for (auto _ : state) benchmark::DoNotOptimize(renderer.BuildFrame().DrawCallCount());
    state.counters["draw_calls"] = renderer.BuildFrame().DrawCallCount();
}

}  // namespace

BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SandboxFrameAllMoving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SandboxFrameWithWidgets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMicrosecond);
