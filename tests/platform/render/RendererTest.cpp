// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/render/Camera.h"
#include "platform/render/Draw2D.h"
#include "platform/render/FrameStats.h"
#include "platform/render/GLBackend.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/sandbox/Sandbox.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

using namespace engine;

namespace {

// A headless world with a camera at -10 z looking along +z.
struct Scene {
    World world;
    // Declared after the world because its initialiser uses it; members are built in the order
    // they are declared.
    Renderer& renderer = world.Service<Renderer>();
    Camera* camera = nullptr;
    Scene() {
        // A fixed size makes viewport figures exact: a quarter of the width is 135 pixels and a
        // quarter of the height 240.
        renderer.SetScreenSize(540, 960);
        GameObject& c = GameObject::Create(world, "Camera");
        c.transform().SetPosition({0, 0, -10});
        camera = &c.AddComponent<Camera>();
    }
    // Gives back the component so a test can change it in place; the object stays in the scene's
    // world, and the unit box reaches 0.5 to each side of the position.
    MeshRenderer& Add(const char* name, glm::vec3 position, std::shared_ptr<Material> material, int layer = 0) {
        GameObject& o = GameObject::Create(world, name);
        o.SetLayer(layer);
        o.transform().SetPosition(position);
        return o.AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Box), std::move(material));
    }
};

// Nearest z among the vertices a batch draws, used to tell which object it holds: a box centred at
// z 20 gives 19.5. It goes through the batch's own index range, since the frame's arrays are
// shared by its batches.
float MinZ(const RenderFrame& f, const DrawBatch3D& b) {
    float z = 1e9f;
    for (std::uint32_t i = 0; i < b.indexCount; ++i)
        z = std::min(z, f.vertices[f.indices[b.firstIndex + i]].position.z);
    return z;
}

TEST(Renderer, ManyObjectsShareOneBatchPerState) {
    Scene s;
    auto red = Material::Lit({1, 0, 0, 1}), blue = Material::Lit({0, 0, 1, 1});
    // The whole-number division i / 20 is meant: it makes rows of twenty, with x from -4 to 3.6
    // and y from 0 to 2.4, so the entire grid stands in front of the camera.
    for (int i = 0; i < 500; ++i)
        s.Add("Box", {static_cast<float>(i % 20) * 0.4f - 4, static_cast<float>(i / 20) * 0.1f, 5}, i % 2 ? red : blue);
    const RenderFrame& frame = s.renderer.BuildFrame();
    ASSERT_EQ(frame.passes.size(), 1u);
    EXPECT_EQ(frame.batches.size(), 1u) << "lit, untextured, opaque boxes all go in one draw";
    // A box has 12 triangles and so 36 indices; the total shows that no object was lost in the
    // merge.
    EXPECT_EQ(frame.batches[0].indexCount, 500u * 36u);
    // Material colours are baked per vertex, so one batch still draws both colours.
    const auto& v = frame.vertices;
    EXPECT_TRUE(
        std::any_of(v.begin(), v.end(), [](const Vertex3D& x) { return x.color == glm::u8vec4(255, 0, 0, 255); }));
    EXPECT_TRUE(
        std::any_of(v.begin(), v.end(), [](const Vertex3D& x) { return x.color == glm::u8vec4(0, 0, 255, 255); }));
}

TEST(Renderer, BlendedDrawsComeAfterOpaqueFromBackToFront) {
    Scene s;
    auto glass = Material::Transparent({1, 1, 1, 0.5f});
    // Near and Far share a material but have Mid between them in depth. Merging them would break
    // the order from back to front, so three blended batches are expected after the opaque one.
    s.Add("Near", {0, 0, 0}, glass);
    s.Add("Solid", {0, 0, 2}, Material::Lit({1, 1, 1, 1}));
    s.Add("Far", {3, 0, 20}, glass);
    auto& mid = s.Add("Mid", {-3, 0, 8}, Material::Transparent({1, 1, 1, 0.5f}));
    mid.material->texture = Texture::White();  // another texture: can't join its neighbours
    const RenderFrame& f = s.renderer.BuildFrame();
    ASSERT_EQ(f.batches.size(), 4u);
    EXPECT_EQ(f.batches[0].blend, BlendMode::Opaque);
    // Far, Mid and Near stand at z 20, 8 and 0, so their near faces are at 19.5, 7.5 and -0.5.
    EXPECT_NEAR(MinZ(f, f.batches[1]), 19.5f, 1e-3f);
    EXPECT_NEAR(MinZ(f, f.batches[2]), 7.5f, 1e-3f);
    EXPECT_NEAR(MinZ(f, f.batches[3]), -0.5f, 1e-3f);
}

TEST(Renderer, CamerasDrawInDepthOrderWithTheirMasksAndLists) {
    Scene s;
    s.Add("World", {0, 0, 0}, Material::Lit(glm::vec4(1)), 0);
    s.Add("Preview", {0, 0, 0}, Material::Lit(glm::vec4(1)), 5);
    // The main camera has to be told to skip layer 5, or it would draw the preview box as well and
    // its batch would hold 72 indices instead of 36.
    s.camera->SetCullingLayer(5, false);
    GameObject& previewObject = GameObject::Create(s.world, "PreviewCamera");
    previewObject.transform().SetPosition({0, 0, -4});
    Camera& preview = previewObject.AddComponent<Camera>();
    preview.cullingMask = 1u << 5;
    preview.clearFlags = CameraClearFlags::Depth;
    // Fractions of the screen: x is 0.25 * 540 = 135 pixels and the height 0.25 * 960 = 240.
    preview.rect = {0.25f, 0.5f, 0.5f, 0.25f};
    preview.depth = 2;
    s.camera->depth = 1;

    // Three places a list can go: the main camera, the preview camera, or, with no camera set,
    // over the whole screen after both passes.
    Draw2D interface, overPreview, overAll;
    interface.camera = s.camera;
    overPreview.camera = &preview;
    for (Draw2D* l : {&interface, &overPreview, &overAll}) {
        l->Quad(Rect2D{0, 0, 10, 10}, glm::vec4(1));
        s.renderer.Add(*l);
    }
    const RenderFrame& f = s.renderer.BuildFrame();
    ASSERT_EQ(f.passes.size(), 2u);
    EXPECT_EQ(f.passes[0].clear, CameraClearFlags::SolidColor);
    EXPECT_EQ(f.passes[1].clear, CameraClearFlags::Depth);
    EXPECT_FLOAT_EQ(f.passes[1].viewport.x, 135.0f);
    EXPECT_FLOAT_EQ(f.passes[1].viewport.h, 240.0f);
    for (const auto& pass : f.passes) {
        ASSERT_EQ(pass.batchCount, 1u);
        EXPECT_EQ(f.batches[pass.firstBatch].indexCount, 36u) << "each camera sees only its own layer";
    }
    EXPECT_EQ(f.passes[0].overlays, std::vector<const Draw2D*>{&interface});
    EXPECT_EQ(f.passes[1].overlays, std::vector<const Draw2D*>{&overPreview});
    EXPECT_EQ(f.screenOverlays, std::vector<const Draw2D*>{&overAll});
    // One batch for each of the two cameras plus the three lists.
    EXPECT_EQ(f.DrawCallCount(), 5);

    // Swapping depths swaps the order.
    preview.depth = 0;
    // At depth 0 the preview comes before the main camera's 1, so its depth-only clear is now the
    // first pass.
    EXPECT_EQ(s.renderer.BuildFrame().passes[0].clear, CameraClearFlags::Depth);
}

TEST(Renderer, OpaqueDrawsGoFrontToBackWithinTheirBatch) {
    Scene s;
    auto solid = Material::Lit(glm::vec4(1));
    s.Add("Far", {0, 0, 20}, solid);
    s.Add("Near", {0, 0, 2}, solid);
    s.Add("Middle", {0, 0, 8}, solid);
    // A wide backdrop whose centre is nearer than Far's: what stands before it hides it, so it
    // goes by its far side, last.
    s.Add("Backdrop", {0, 0, 15}, solid).transform().SetLocalScale({30, 30, 1});
    const RenderFrame& f = s.renderer.BuildFrame();
    ASSERT_EQ(f.batches.size(), 1u);
    // Every box adds 36 indices to the batch, so a step of 36 picks the first vertex of each one
    // in the order they are drawn.
    std::vector<float> order;
    for (std::uint32_t i = 0; i < f.batches[0].indexCount; i += 36)
        order.push_back(f.vertices[f.indices[f.batches[0].firstIndex + i]].position.z);
    ASSERT_EQ(order.size(), 4u);
    // The last entry is left out because the backdrop breaks the order by near faces: its 14.5
    // follows Far's 19.5. Sorting by centres would have put it before Far, as 15 is less than 20.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end() - 1)) << "nearest first, so depth rejects what it hides";
    EXPECT_NEAR(order.back(), 14.5f, 1e-4f) << "the backdrop after everything it is hidden by";
}

// An interface list that covers its camera's whole view with something opaque hides that
// camera's 3D content and every camera below it; a camera above (the hero preview) stays.
TEST(Renderer, AnOpaqueBackdropHidesTheCamerasBelowIt) {
    const glm::vec2 full[4] = {{0, 0}, {720, 0}, {720, 1280}, {0, 1280}};
    const glm::vec2 small[4] = {{0, 0}, {720, 0}, {720, 1200}, {0, 1200}};
    // This shape does reach past all four edges of the 720 by 1280 canvas, but its sides are
    // slanted, and a slanted cover is not accepted as hiding what is below.
    const glm::vec2 turned[4] = {{-10, 0}, {730, -10}, {740, 1290}, {0, 1300}};
    struct Case {
        const char* name;
        const glm::vec2* corners;
        bool clipped;
        bool hides;
    };
    const Case cases[] = {
        {"whole canvas", full, false, true},
        {"short of the top", small, false, false},
        {"turned", turned, false, false},
        {"clipped", full, true, false},
    };
    // Each case gets a scene of its own, so no camera or list of one case can hide or add passes
    // in the next.
    for (const Case& c : cases) {
        Scene s;
        s.Add("Board", {0, 0, 0}, Material::Lit(glm::vec4(1)), 0);
        s.Add("Hero", {0, 0, 0}, Material::Lit(glm::vec4(1)), 5);
        s.camera->SetCullingLayer(5, false);
        GameObject& uiObject = GameObject::Create(s.world, "UICamera");
        Camera& ui = uiObject.AddComponent<Camera>();
        // An empty mask means this camera draws no 3D content at all; its pass exists for the list
        // attached to it.
        ui.cullingMask = 0;
        ui.clearFlags = CameraClearFlags::Depth;
        // Depth 10 lies above the board's camera and below the preview's 20, which decides which
        // of the two the backdrop may hide.
        ui.depth = 10;
        GameObject& previewObject = GameObject::Create(s.world, "PreviewCamera");
        previewObject.transform().SetPosition({0, 0, -4});
        Camera& preview = previewObject.AddComponent<Camera>();
        preview.cullingMask = 1u << 5;
        preview.clearFlags = CameraClearFlags::Depth;
        preview.depth = 20;

        Draw2D under, backdrop;
        under.camera = s.camera;
        backdrop.camera = &ui;
        backdrop.SetCanvasSize({720, 1280});
        under.Quad(Rect2D{0, 0, 10, 10}, glm::vec4(1));
        backdrop.Quad(Rect2D{0, 0, 10, 10}, glm::vec4(1));  // drawn before the backdrop
        // The clip is as large as the canvas and cuts nothing away, yet any clip in force is
        // enough to refuse the cover.
        if (c.clipped) backdrop.PushClip(Rect2D{0, 0, 720, 1280});
        // The note goes in ahead of the backdrop's own quad. When the cover holds, the small quad
        // recorded earlier is dropped and the backdrop's quad stays, which is why the count below
        // is 1 and not 2.
        backdrop.NoteOpaque(c.corners);
        backdrop.Quad(Rect2D{0, 0, 720, 1280}, glm::vec4(1));
        s.renderer.Add(under);
        s.renderer.Add(backdrop);

        const RenderFrame& f = s.renderer.BuildFrame();
        // Asked after the frame is built, together with the quad count, since both are to show
        // what building the frame decided.
        EXPECT_EQ(backdrop.covers(), c.hides) << c.name;
        if (!c.hides) {
            // Without a valid cover nothing is left out: the board, interface and preview cameras
            // each keep a pass, and the list keeps both quads.
            EXPECT_EQ(f.passes.size(), 3u) << c.name;
            EXPECT_EQ(backdrop.quadCount(), 2u) << c.name;
            continue;
        }
        ASSERT_EQ(f.passes.size(), 2u) << "the board camera is not drawn at all";
        EXPECT_EQ(f.passes[0].batchCount, 0u);
        // The interface camera asked for a depth clear, but with no 3D content of its own and a
        // list that covers its view, it is expected to clear nothing.
        EXPECT_EQ(f.passes[0].clear, CameraClearFlags::Nothing);
        EXPECT_EQ(f.passes[0].overlays, std::vector<const Draw2D*>{&backdrop});
        EXPECT_EQ(backdrop.quadCount(), 1u) << "what the backdrop hides in its own list is dropped";
        ASSERT_EQ(f.passes[1].batchCount, 1u) << "the preview above it still draws";
        // The hero box gives 12 triangles and the backdrop quad 2; the board and the list above it
        // would show up here if they were still drawn.
        EXPECT_EQ(f.TriangleCount(), 12 + 2);
    }
}

// Multisampling is left off where a CPU rasterises every sample.
TEST(Renderer, SoftwareRasterisersAreKnownByName) {
    EXPECT_TRUE(GLBackend::IsSoftwareRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(GLBackend::IsSoftwareRenderer("softpipe"));
    EXPECT_TRUE(GLBackend::IsSoftwareRenderer("Google SwiftShader"));
    EXPECT_FALSE(GLBackend::IsSoftwareRenderer("Mali-G78"));
    // A hardware driver may mention LLVM as its shader compiler, so that word alone must not count
    // as a sign of software rendering.
    EXPECT_FALSE(GLBackend::IsSoftwareRenderer("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"));
}

TEST(Renderer, FrameStatsCountEveryFrameAndWhatItDrew) {
    Scene scene;
    scene.Add("Box", {0, 0, 0}, Material::Lit(glm::vec4(1)));
    scene.Add("Glass", {0, 0, 2}, Material::Transparent(glm::vec4(0.5f)));
    FrameStats& stats = scene.world.Service<FrameStats>();
    for (int i = 0; i < 10; ++i) scene.world.Step();
    const FrameStats::Summary s = stats.Summarise();
    EXPECT_EQ(s.frames, 10);
    // The opaque and the blended box cannot share a batch, which makes two draws a frame, and 2 *
    // 12 = 24 triangles. The scene does not change, so the averages are exact.
    EXPECT_DOUBLE_EQ(s.drawCalls, 2.0);
    EXPECT_DOUBLE_EQ(s.triangles, 24.0);
    EXPECT_LE(s.p50Ms, s.p99Ms);
    EXPECT_LE(s.p99Ms, s.maxMs + 0.05);
    EXPECT_GE(s.peakRssMiB, s.rssMiB);
}

// The first frame is the end of the start (scene build, uploads, first compiles): it has a
// figure of its own and leaves the frame rate, the CPU and the longest frame alone, in the
// game as in the floor window it is compared with.
TEST(Renderer, FrameStatsKeepTheFirstFrameApart) {
    Scene scene;
    FrameStats& stats = scene.world.Service<FrameStats>();
    int frame = 0;
    // The sleep runs inside the first step alone, and sleep_for waits at least the time asked.
    // That makes 300 ms a firm lower bound for the first interval and a clear mark for the other
    // figures to stay under.
    scene.world.AddPhaseHandler(FramePhase::AfterRoutines, [&frame] {
        if (frame++ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    for (int i = 0; i < 5; ++i) scene.world.Step();
    const FrameStats::Summary s = stats.Summarise();
    EXPECT_EQ(s.frames, 5);
    EXPECT_GE(s.firstIntervalMs, 300.0);
    // Would be 300 or more if the slow first frame were let into the longest-frame figure.
    EXPECT_LT(s.maxMs, 300.0);
    EXPECT_EQ(s.over33Ms, 0);
    EXPECT_LT(s.seconds, 0.3) << "the steady run starts at the second frame";
    // Five frames less the first leave four in the steady run; four in under 0.3 seconds is more
    // than about 13 a second.
    EXPECT_GT(s.fps, 4.0 / 0.3);
}

TEST(Renderer, ListsAndObjectsLeaveWhenTheyGo) {
    Scene s;
    auto& box = s.Add("Box", {0, 0, 0}, Material::Lit(glm::vec4(1)));
    {
        Draw2D temporary;
        temporary.Quad(Rect2D{0, 0, 1, 1}, glm::vec4(1));
        s.renderer.Add(temporary);
        EXPECT_EQ(s.renderer.BuildFrame().screenOverlays.size(), 1u);
    }
    EXPECT_TRUE(s.renderer.BuildFrame().screenOverlays.empty()) << "a list unregisters itself when destroyed";
    // Switching an object off takes it out of the frame without removing its component, so
    // switching it on again brings the batch back with no further call.
    box.gameObject().SetActive(false);
    EXPECT_TRUE(s.renderer.BuildFrame().batches.empty());
    box.gameObject().SetActive(true);
    EXPECT_EQ(s.renderer.BuildFrame().batches.size(), 1u);
    s.world.Destroy(&box.gameObject());
    // Destruction is checked after a step, not straight after the call; the step also builds the
    // frame that lastFrame then shows empty.
    s.world.Step();
    EXPECT_EQ(s.renderer.renderableCount(), 0u);
    EXPECT_TRUE(s.renderer.lastFrame().batches.empty());
}

TEST(Renderer, CachedVerticesFollowMovesOverridesAndMeshChanges) {
    Scene s;
    auto& box = s.Add("Box", {0, 0, 0}, Material::Lit({0, 1, 0, 1}));
    // Builds a fresh frame on every call and gives its highest vertex, so each check sees the
    // change made just before it. An empty frame gives -1e9 and fails the comparison.
    auto topY = [&] {
        const RenderFrame& f = s.renderer.BuildFrame();
        float y = -1e9f;
        for (const auto& v : f.vertices) y = std::max(y, v.position.y);
        return y;
    };
    EXPECT_NEAR(topY(), 0.5f, 1e-5f);
    box.transform().SetPosition({0, 2, 0});
    EXPECT_NEAR(topY(), 2.5f, 1e-5f);
    box.SetColor({1, 0, 0, 1});
    EXPECT_EQ(s.renderer.BuildFrame().vertices[0].color, glm::u8vec4(255, 0, 0, 255));
    // The red override has to go first, since it would hide the material's new blue.
    box.ClearOverrides();
    box.material->color = {0, 0, 1, 1};
    // The colour is a plain field, so writing it tells nobody; marking the material is what makes
    // the cached vertices bake again.
    box.material->MarkChanged();
    EXPECT_EQ(s.renderer.BuildFrame().vertices[0].color, glm::u8vec4(0, 0, 255, 255));
    // A dynamic mesh whose vertices are replaced.
    auto fan = std::make_shared<Mesh>();
    fan->vertices = {{0, 0, 0}, {1, 0, 1}, {-1, 0, 1}};
    fan->triangles = {0, 1, 2};
    fan->MarkChanged();
    box.mesh = fan;
    // Back to the origin, so that the heights below are the mesh's own: 0 while it is flat, then
    // 3.
    box.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(topY(), 0.0f, 1e-5f);
    fan->vertices[1].y = 3;
    // The mesh is the same object at the same place with as many vertices as before, so this mark
    // is the sign that its contents differ.
    fan->MarkChanged();
    EXPECT_NEAR(topY(), 3.0f, 1e-5f);
}

TEST(Renderer, ObjectsOutsideTheViewAreNotSubmitted) {
    Scene s;
    // The camera stands at z -10 and looks along +z: this box is 10 behind it, and the next is 15
    // ahead but 500 to the side.
    s.Add("Behind", {0, 0, -20}, Material::Lit(glm::vec4(1)));
    s.Add("FarLeft", {-500, 0, 5}, Material::Lit(glm::vec4(1)));
    EXPECT_TRUE(s.renderer.BuildFrame().batches.empty());
    s.Add("Ahead", {0, 0, 5}, Material::Lit(glm::vec4(1)));
    EXPECT_EQ(s.renderer.BuildFrame().batches.size(), 1u);
}

// A round shape far away or small is drawn with fewer triangles; near, with all of them;
// a part of a model (a moved copy of the shape) keeps its coarser versions.
TEST(Renderer, RoundShapesDrawCoarserTheSmallerTheyShow) {
    const auto sphere = Mesh::Primitive(PrimitiveType::Sphere);
    const auto part = Mesh::Transformed(*sphere, glm::scale(glm::mat4(1.0f), glm::vec3(0.5f, 2.0f, 0.5f)));
    ASSERT_EQ(part->coarser.size(), sphere->coarser.size());
    // The coarser versions must have been moved by the same matrix as the full mesh. The 0.05
    // allows for a rougher outline not reaching quite as far as the round one.
    for (size_t i = 0; i < part->coarser.size(); ++i)
        EXPECT_NEAR(part->coarser[i].mesh->boundsRadius(), part->boundsRadius(), 0.05f) << i;
    struct Case {
        float distance;
        float scale;
        bool coarse;
    };
    // The cases vary distance and scale separately, since either can make the shape small on
    // screen: 200 away at full size is coarse, and so is 10 away at a twentieth of the size.
    for (const Case c : {Case{3, 1, false}, Case{200, 1, true}, Case{10, 0.05f, true}, Case{10, 4, false}}) {
        Scene s;
        GameObject& o = GameObject::Create(s.world, "Ball");
        // The camera is at z -10, so a distance of 200 means z 190.
        o.transform().SetPosition({0, 0, c.distance - 10});
        o.transform().SetLocalScale(glm::vec3(c.scale));
        auto& ball = o.AddComponent<MeshRenderer>(part, Material::Lit(glm::vec4(1)));
        // Compares addresses: until a frame is built, the answer is the full mesh itself and not a
        // copy.
        EXPECT_EQ(&ball.drawnDetail(), part.get()) << "all of it before any camera has drawn it";
        // The ball is the scene's one object, so the frame's whole index count is the detail
        // chosen for it.
        const size_t indices = s.renderer.BuildFrame().indices.size();
        EXPECT_EQ(indices < part->triangles.size(), c.coarse)
            << "at " << c.distance << " scaled " << c.scale << ": " << indices / 3 << " triangles";
        // Copies of it (after-images) take the detail that was drawn.
        EXPECT_EQ(ball.drawnDetail().triangles.size(), indices);
    }
    // Detail grows with size, and no box or quad has any to lose.
    EXPECT_LT(sphere->ForPixelRadius(1).triangles.size(), sphere->ForPixelRadius(30).triangles.size());
    // However large the shape shows, the finest there is remains the mesh itself, returned by
    // reference.
    EXPECT_EQ(&sphere->ForPixelRadius(1e6f), sphere.get());
    EXPECT_TRUE(Mesh::Primitive(PrimitiveType::Box)->coarser.empty());
}

// A model part draws the shared unit shape through its placement: the same triangles, in the
// same places and winding, at the same detail as a moved copy of the shape would give, mirrored
// or not, near or far.
TEST(Renderer, PlacedShapesDrawAsTheirMovedCopies) {
    struct Case {
        PrimitiveType shape;
        glm::mat4 placement;
        float distance;
    };
    const glm::mat4 moved = glm::rotate(glm::translate(glm::mat4(1.0f), {0.3f, 0.2f, 0}), 0.7f, {0, 0, 1});
    // Squashing to a tenth in one axis while doubling the others bends normals away from a plain
    // transform of them, so this case tells whether they are handled for uneven scales.
    const glm::mat4 flat = glm::scale(moved, {2.0f, 0.1f, 2.0f});
    // The scale factors multiply to -0.5, and the negative sign means the winding has to be
    // reversed on both routes.
    const glm::mat4 mirrored = glm::scale(moved, {-1.0f, 0.5f, 1.0f});
    const Case cases[] = {{PrimitiveType::Cylinder, flat, 3},   {PrimitiveType::Cylinder, flat, 60},
                          {PrimitiveType::Sphere, mirrored, 4}, {PrimitiveType::Capsule, mirrored, 150},
                          {PrimitiveType::Box, flat, 5},        {PrimitiveType::Cone, glm::mat4(1.0f), 40}};
    for (const Case& c : cases) {
        // Draws one object in a scene of its own and returns the frame by value, because the
        // renderer that holds the original goes with the scene when the lambda ends.
        auto draw = [&](std::shared_ptr<const Mesh> mesh, std::shared_ptr<const MeshPlacement> placement) {
            Scene s;
            GameObject& o = GameObject::Create(s.world, "Part");
            o.transform().SetPosition({0.5f, 0, c.distance - 10});
            // The object is turned and moved as well, so the placement must be combined with the
            // object's own transform in the right order to match.
            o.transform().SetRotation(glm::quat(glm::vec3(0.2f, 0.4f, 0)));
            o.AddComponent<MeshRenderer>(std::move(mesh), Material::Lit(glm::vec4(1)), std::move(placement));
            return s.renderer.BuildFrame();
        };
        const auto unit = Mesh::Primitive(c.shape);
        // The first route keeps the unit mesh and passes the matrix beside it; the second bakes
        // the matrix into a new mesh and passes no placement.
        const RenderFrame placed = draw(unit, MeshPlacement::Of(*unit, c.placement));
        const RenderFrame copied = draw(Mesh::Transformed(*unit, c.placement), nullptr);
        const std::string at =
            "shape " + std::to_string(static_cast<int>(c.shape)) + " at " + std::to_string(c.distance);
        // Equal index lists mean equal detail, triangle order and winding, and let the vertices
        // below be compared one to one.
        ASSERT_EQ(placed.indices, copied.indices) << at;
        ASSERT_EQ(placed.vertices.size(), copied.vertices.size()) << at;
        for (size_t i = 0; i < placed.vertices.size(); ++i) {
            EXPECT_NEAR(glm::length(placed.vertices[i].position - copied.vertices[i].position), 0.0f, 1e-4f) << at;
            // The dot product of two unit normals is 1 when they point the same way.
            EXPECT_NEAR(glm::dot(placed.vertices[i].normal, copied.vertices[i].normal), 1.0f, 1e-4f) << at;
        }
    }
}

TEST(Renderer, HeadlessScreenshotFailsAndSaysWhy) {
    Scene s;
    std::vector<std::string> errors;
    // The listener writes to a local vector, so it is removed by its id before the test ends.
    const int id = AddLogListener([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) errors.push_back(text);
    });
    s.world.Step();
    std::string error;
    const auto path = std::filesystem::temp_directory_path() / "headless_shot.png";
    EXPECT_FALSE(s.renderer.SaveScreenshot(path, &error));
    RemoveLogListener(id);
    EXPECT_NE(error.find("headless"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
    // The failure must be logged exactly once and in the same words the caller gets.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], error);
}

// An image read later, whether decoded when asked for or ahead on its own thread, has the
// pixels a plain load has; one broken after its header reads transparent, with one error.
TEST(Renderer, ImagesDecodedLaterOrAheadMatchAPlainLoad) {
    const auto dir = std::filesystem::temp_directory_path() / ("decode_ahead_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::uint8_t> rgba(16 * 8 * 4);
    // The conversion to a byte wraps past 255, so neighbouring pixels differ and a shifted or
    // swapped channel would show.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(Renderer::WritePng(dir / "good.png", 16, 8, rgba));
    // The header of a good image, then noise.
    std::string bytes;
    {
        std::ifstream in(dir / "good.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A PNG signature and header chunk take 8 + 25 = 33 bytes, so the first 40 keep the image's
    // size readable while its pixel data is noise. The temporary stream closes at the end of the
    // statement, before the file is read.
    std::ofstream(dir / "broken.png", std::ios::binary) << bytes.substr(0, 40) << std::string(200, '\x5a');
    std::vector<std::string> errors;
    const int id = AddLogListener([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) errors.push_back(text);
    });
    for (bool ahead : {false, true}) {
        // A setting shared by all textures, so it is switched off again once both images are
        // created; the pixels asked for after that must still match.
        Texture::SetDecodeAhead(ahead);
        const auto later = Texture::LoadLater(dir / "good.png");
        const auto broken = Texture::LoadLater(dir / "broken.png");
        Texture::SetDecodeAhead(false);
        ASSERT_TRUE(later && broken);
        EXPECT_EQ(later->pixels(), rgba) << "ahead " << ahead;
        // The size comes from the intact header, 16 * 8 * 4 = 512 bytes, all of them zero.
        EXPECT_EQ(broken->pixels(), std::vector<std::uint8_t>(rgba.size(), 0)) << "ahead " << ahead;
    }
    RemoveLogListener(id);
    // The broken image is read once in each of the two rounds and the good one adds nothing, so
    // there are two errors and both name the broken file.
    ASSERT_EQ(errors.size(), 2u);
    for (const std::string& e : errors) EXPECT_NE(e.find("broken.png"), std::string::npos) << e;
    std::filesystem::remove_all(dir);
}

// An image read from a file gives its CPU copy up once the backend has it, and reads the file
// again when asked after; one changed since it was read, made in memory, or whose owner did not
// allow it, keeps its pixels.
TEST(Renderer, ImagesFromFilesGiveTheirPixelsUpOnlyWhenUnchanged) {
    const auto dir = std::filesystem::temp_directory_path() / ("release_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::uint8_t> rgba(8 * 4 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 5);
    ASSERT_TRUE(Renderer::WritePng(dir / "image.png", 8, 4, rgba));

    const auto image = Texture::LoadLater(dir / "image.png");
    ASSERT_TRUE(image);
    int measured = 0;
    // The callback is the owner's chance to look at the pixels before they go. It is expected
    // once, though the pixels are given up twice.
    image->AllowRelease([&](const Texture& t) {
        ++measured;
        EXPECT_EQ(t.pixels(), rgba) << "measured while the pixels are still there";
    });
    // LoadLater has not decoded anything at this point, so the refusal must also leave the
    // callback uncalled, as the count of 1 further down confirms.
    EXPECT_FALSE(image->ReleasePixels()) << "nothing decoded yet, nothing to give up";
    EXPECT_EQ(image->pixels(), rgba);
    EXPECT_TRUE(image->ReleasePixels());
    EXPECT_FALSE(image->pixelsResident());
    EXPECT_EQ(measured, 1);
    const auto version = image->version();
    // Asking for the pixels is enough to bring them back; no separate reload is needed.
    EXPECT_EQ(image->pixels(), rgba) << "read from the file again";
    EXPECT_EQ(image->version(), version) << "the same image: nothing to upload again";
    EXPECT_TRUE(image->ReleasePixels());
    EXPECT_EQ(measured, 1) << "measured once";

    const auto changed = Texture::Load(dir / "image.png");
    changed->AllowRelease();
    const std::uint8_t red[4] = {255, 0, 0, 255};
    // The first byte written by the loop is 0, so reading 255 there shows that the change
    // survived; a reload from the file would have lost it.
    changed->Update(0, 0, 1, 1, red);
    EXPECT_FALSE(changed->ReleasePixels());
    EXPECT_EQ(changed->pixels()[0], 255);

    const auto kept = Texture::Load(dir / "image.png");
    EXPECT_FALSE(kept->ReleasePixels()) << "not allowed by its owner";
    Texture made(2, 2);
    made.AllowRelease();
    EXPECT_FALSE(made.ReleasePixels()) << "no file to read it back from";
    // Two by two pixels of four bytes each, still there after the refusal.
    EXPECT_EQ(made.pixels().size(), 16u);
    std::filesystem::remove_all(dir);
}

TEST(Renderer, SandboxRunsHeadlessWithinTheDrawBudget) {
    // Set before the scene is built, so that anything the scene loads is looked for in the source
    // tree.
    Paths::SetAssets(std::filesystem::path(GAME_SOURCE_DIR) / "assets");
    World world;
    BuildSandboxScene(world);
    world.Run(20);
    const Renderer& renderer = world.Service<Renderer>();
    // More than 60 objects in fewer than 20 draws can come out only if objects share batches; the
    // lower limit catches a scene that draws next to nothing.
    EXPECT_GT(renderer.renderableCount(), 60u);
    EXPECT_GT(renderer.lastDrawCalls(), 3);
    EXPECT_LT(renderer.lastDrawCalls(), 20);
}

}  // namespace

namespace {

TEST(Renderer, ListsOfAnInactiveCameraAreNotDrawn) {
    Scene s;
    Draw2D list;
    list.camera = s.camera;
    list.Quad(Rect2D{0, 0, 1, 1}, glm::vec4(1));
    s.renderer.Add(list);
    EXPECT_EQ(s.renderer.BuildFrame().passes[0].overlays.size(), 1u);
    s.camera->gameObject().SetActive(false);
    const RenderFrame& f = s.renderer.BuildFrame();
    EXPECT_TRUE(f.passes.empty());
    // A list whose camera is off must not fall back to the screen overlays, where lists with no
    // camera go. It stays registered and returns with the camera.
    EXPECT_TRUE(f.screenOverlays.empty());
    s.camera->gameObject().SetActive(true);
    EXPECT_EQ(s.renderer.BuildFrame().passes[0].overlays.size(), 1u);
}

TEST(Renderer, RimAndAlphaOverridesAreBakedPerObject) {
    Scene s;
    auto ghost = Material::Transparent({0.4f, 0.7f, 1.0f, 0.2f}, true);
    ghost->rimStrength = 1.0f;
    ghost->rimPower = 3.0f;
    auto& a = s.Add("Ghost", {0, 0, 0}, ghost);
    auto& b = s.Add("Fading", {3, 0, 0}, ghost);
    // The overrides belong to this one object, though both boxes share the material: its alpha
    // becomes 0.2 * 0.5 = 0.1.
    b.SetAlpha(0.5f);
    b.SetRim(0.5f, {1, 0, 0});
    const RenderFrame& f = s.renderer.BuildFrame();
    // Finds a vertex by distance from the object's centre. A unit box's corners are about 0.87
    // away and the other box is 3 to the side, so a radius of 1 cannot pick the wrong one. It
    // returns a copy, which stays valid when the frame is built again.
    auto first = [&](const MeshRenderer& r) {
        const glm::vec3 p = r.transform().position();
        for (const auto& v : f.vertices)
            if (glm::distance(v.position, p) < 1.0f) return v;
        return Vertex3D{};
    };
    const Vertex3D va = first(a), vb = first(b);
    EXPECT_EQ(va.rim, glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(va.params.x, 255) << "lit";
    // The power is stored in a byte in sixteenths: 3.0 * 16 = 48.
    EXPECT_EQ(va.params.y, 48) << "rim power x 16";
    // Colours are rounded to bytes: 0.2 * 255 = 51 here, and 0.1 * 255 = 25.5 becomes 26 for the
    // fading box.
    EXPECT_EQ(va.color.a, 51);
    // The fourth byte holds the strength: 0.5 * 255 = 127.5, rounded to 128.
    EXPECT_EQ(vb.rim, glm::u8vec4(255, 0, 0, 128));
    EXPECT_EQ(vb.color.a, 26) << "alpha override halves the material alpha";
    EXPECT_EQ(ghost->color.a, 0.2f) << "the shared material is untouched";
    // The batch says it has a rim, so it is drawn with the rim's shading; a rim turned off
    // on one object puts it in a batch without.
    ASSERT_EQ(f.batches.size(), 1u);
    EXPECT_TRUE(f.batches[0].rim);
    b.SetRim(0.0f, {1, 0, 0});
    const RenderFrame& g = s.renderer.BuildFrame();
    ASSERT_EQ(g.batches.size(), 2u);
    // Which of the two comes first is left open; what matters is that they differ.
    EXPECT_NE(g.batches[0].rim, g.batches[1].rim);
}

}  // namespace

namespace {

TEST(Renderer, QueuedMeshesDrawForOneFrameOnTheirLayer) {
    Scene s;
    auto ghost = Material::Transparent({1, 1, 1, 0.5f});
    DrawProperties fading;
    fading.alpha = 0.5f;
    const glm::mat4 at = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 3));
    s.renderer.DrawMesh(Mesh::Primitive(PrimitiveType::Sphere), at, ghost, 0, fading);
    s.renderer.DrawMesh(Mesh::Primitive(PrimitiveType::Box), at, ghost, 7);  // a layer the camera skips
    s.camera->SetCullingLayer(7, false);
    // The properties are changed after the sphere was queued with 0.5. The sphere must keep the
    // value it was queued with, as its alpha is checked below.
    fading.alpha = 0.0f;
    s.renderer.DrawMesh(Mesh::Primitive(PrimitiveType::Box), at, ghost, 0, fading);  // invisible: dropped
    // The sphere and the box on layer 7 are counted: layers are sorted out per camera when the
    // frame is built, while a fully transparent draw is not queued at all.
    EXPECT_EQ(s.renderer.queuedDrawCount(), 2u);
    s.world.Step();
    const RenderFrame& f = s.renderer.lastFrame();
    ASSERT_EQ(f.batches.size(), 1u);
    EXPECT_EQ(f.batches[0].indexCount, Mesh::Primitive(PrimitiveType::Sphere)->triangles.size());
    // The material's 0.5 times the override's 0.5 is 0.25, and 0.25 * 255 = 63.75 rounds to 64.
    EXPECT_EQ(f.vertices[0].color.a, 64);
    EXPECT_NEAR(f.vertices[0].position.z, 3.0f, 0.51f);
    EXPECT_EQ(s.renderer.queuedDrawCount(), 0u) << "gone after the frame was drawn";
    // Nothing is queued again before this step, so an empty frame shows that a queued draw lasts
    // for one frame.
    s.world.Step();
    EXPECT_TRUE(s.renderer.lastFrame().batches.empty());
}

}  // namespace

namespace {

// What the partial redraw knows a 3D draw by: a mesh's draw keeps its stamp (and its bounds)
// while its bake comes out the same, even when asked to bake again, and takes a new one when
// what it draws changes.
TEST(Renderer, MeshDrawKeepsItsStampUntilWhatItDrawsChanges) {
    Scene s;
    auto material = Material::Lit({1, 0, 0, 1});
    // A mesh made for this test alone, since one of the changes below moves a vertex of it.
    auto mesh = Mesh::CreatePrimitive(PrimitiveType::Box);
    GameObject& o = GameObject::Create(s.world, "Box");
    o.transform().SetPosition({0, 0, 5});
    o.AddComponent<MeshRenderer>(mesh, material);
    // Builds a frame and reads the stamp of its single draw; 0 stands for no draw, which is why
    // the first real stamp must not be 0.
    auto stamp = [&] {
        const RenderFrame& frame = s.renderer.BuildFrame();
        EXPECT_EQ(frame.draws.size(), 1u);
        return frame.draws.empty() ? 0 : frame.draws[0].content;
    };
    const std::uint64_t first = stamp();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(stamp(), first);
    // Marked changed, but the same vertices: a refresh that came out as before.
    mesh->MarkChanged();
    EXPECT_EQ(stamp(), first);
    material->MarkChanged();
    EXPECT_EQ(stamp(), first);
    // A change to one thing that feeds the draw; the functions capture the test's locals by
    // reference and run while those are alive.
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The material's colour before the override's, which would hide it.
    const Change changes[] = {
        {"moved",
         [&] {
             o.transform().SetPosition({0.5f, 0, 5});
         }},
        {"material",
         [&] {
             material->color = {0, 0, 1, 1}, material->MarkChanged();
         }},
        {"recoloured",
         [&] {
             o.GetComponent<MeshRenderer>()->SetColor({0, 1, 0, 1});
         }},
        {"reshaped", [&] { mesh->vertices[0].x += 0.1f, mesh->MarkChanged(); }},
    };
    // The changes add up, so each stamp is compared with the one just before it and not with the
    // first.
    std::uint64_t last = first;
    for (const Change& c : changes) {
        c.apply();
        const std::uint64_t now = stamp();
        EXPECT_NE(now, last) << c.name;
        // A second frame with nothing touched must keep the new stamp, or the draw would count as
        // changed in every frame.
        EXPECT_EQ(stamp(), now) << c.name << " again";
        last = now;
    }
    const RenderFrame& frame = s.renderer.BuildFrame();
    ASSERT_EQ(frame.draws.size(), 1u);
    // The object stands at x 0.5, and vertices left at -0.5 in the mesh still hold the lower bound
    // at 0 although one was moved.
    EXPECT_NEAR(frame.draws[0].boundsMin.x, 0.0f, 1e-4f);  // the box's corner, moved by 0.1, at 0.5
    EXPECT_NEAR(frame.draws[0].boundsMax.z, 5.5f, 1e-4f);
}

}  // namespace
