// SPDX-License-Identifier: MIT
#include "platform/render/FrameDamage.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Texture.h"

using namespace engine;

namespace {

constexpr int kWidth = 360, kHeight = 640;

// One screen-wide list in canvas units of half the screen's pixels (so one unit is two
// pixels), and a camera pass that can carry a triangle of 3D.
struct Scene {
    Draw2D list;
    RenderFrame frame;
    Scene() {
        list.SetCanvasSize({kWidth / 2.0f, kHeight / 2.0f});
        frame.width = kWidth;
        frame.height = kHeight;
    }
    // Refills the frame as the renderer would, with `quads` in the list (units).
    RenderFrame& Build(const std::vector<Rect2D>& quads, const Texture* texture = nullptr) {
        list.Clear();
        for (const Rect2D& q : quads) list.Quad(q, texture, Rect2D{0, 0, 1, 1}, glm::vec4(1.0f, 0.5f, 0.2f, 1.0f));
        frame.Clear();
        frame.screenOverlays.push_back(&list);
        return frame;
    }
    // One 3D draw: a triangle 0.2 wide at `shift` along x (device units under an identity
    // camera), stamped with `content` (0: rebuilt every frame, known by what it holds).
    struct Draw3D {
        float shift = 0.0f;
        std::uint64_t content = 0;
        glm::u8vec4 color{255};
        const Texture* texture = nullptr;
    };
    // Adds a full-screen camera pass first, with its draws in this order.
    void Add3D(const std::vector<Draw3D>& draws, const glm::mat4& viewProjection = glm::mat4(1.0f)) {
        CameraPass pass{};
        pass.viewport = Rect2D{0, 0, kWidth, kHeight};
        pass.clear = CameraClearFlags::SolidColor;
        pass.viewProjection = viewProjection;
        pass.firstBatch = 0;
        pass.firstDraw = 0;
        for (const Draw3D& d : draws) {
            DrawRecord3D record;
            record.content = d.content;
            record.firstVertex = static_cast<std::uint32_t>(frame.vertices.size());
            record.vertexCount = 3;
            record.firstIndex = static_cast<std::uint32_t>(frame.indices.size());
            record.indexCount = 3;
            record.texture = d.texture;
            record.boundsMin = glm::vec3(d.shift - 0.1f, -0.1f, 0);
            record.boundsMax = glm::vec3(d.shift + 0.1f, 0.1f, 0);
            for (glm::vec3 p : {glm::vec3(-0.1f, -0.1f, 0), glm::vec3(0.1f, -0.1f, 0), glm::vec3(0, 0.1f, 0)}) {
                Vertex3D v{};
                v.position = p + glm::vec3(d.shift, 0, 0);
                v.color = d.color;
                frame.indices.push_back(static_cast<std::uint32_t>(frame.vertices.size()));
                frame.vertices.push_back(v);
            }
            frame.batches.push_back(DrawBatch3D{d.texture, BlendMode::Opaque, false, record.firstIndex, 3});
            frame.draws.push_back(record);
        }
        pass.batchCount = static_cast<std::uint32_t>(frame.batches.size());
        pass.drawCount = static_cast<std::uint32_t>(frame.draws.size());
        frame.passes.insert(frame.passes.begin(), pass);
    }
    void Add3D(float shift, const glm::mat4& viewProjection = glm::mat4(1.0f)) {
        Add3D({Draw3D{shift}}, viewProjection);
    }
};

// The pixels x of a triangle at `shift` (device units) spans: 360 px over 2 units.
PixelRect PixelsOf(float shift) {
    return {static_cast<int>((shift - 0.1f + 1.0f) * 180.0f), 288, static_cast<int>((shift + 0.1f + 1.0f) * 180.0f),
            352};
}

auto NoTextureChanges = [](const Texture*) { return false; };

bool Inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

TEST(FrameDamage, FirstFrameIsWholeAndAnUnchangedOneDamagesNothing) {
    Scene scene;
    FrameDamage damage;
    damage.Compute(scene.Build({{10, 10, 20, 20}}), NoTextureChanges);
    EXPECT_TRUE(damage.full());
    damage.Compute(scene.Build({{10, 10, 20, 20}}), NoTextureChanges);
    EXPECT_FALSE(damage.full());
    EXPECT_TRUE(damage.rects().empty());
    damage.Invalidate();
    damage.Compute(scene.Build({{10, 10, 20, 20}}), NoTextureChanges);
    EXPECT_TRUE(damage.full());
}

// A quad that moves damages where it was and where it is, in pixels, and nothing far off.
TEST(FrameDamage, MovedQuadDamagesItsOldAndNewBounds) {
    Scene scene;
    FrameDamage damage;
    damage.Compute(scene.Build({{5, 5, 10, 10}, {10, 100, 10, 10}, {150, 300, 10, 10}}), NoTextureChanges);
    damage.Compute(scene.Build({{5, 5, 10, 10}, {20, 100, 10, 10}, {150, 300, 10, 10}}), NoTextureChanges);
    ASSERT_FALSE(damage.full());
    ASSERT_EQ(damage.rects().size(), 1u);
    const PixelRect r = damage.rects()[0];
    // Old quad at pixels x 20..40, new at 40..60, y 200..220.
    EXPECT_TRUE(Inside(PixelRect{20, 200, 60, 220}, r));
    EXPECT_TRUE(Inside(r, PixelRect{16, 196, 64, 224}));
}

// Text growing in the middle of a list shifts what follows in the list without changing it:
// only the new part is damaged.
TEST(FrameDamage, InsertedQuadsDamageOnlyThemselves) {
    Scene scene;
    FrameDamage damage;
    damage.Compute(scene.Build({{0, 0, 10, 10}, {100, 100, 10, 10}, {170, 310, 10, 10}}), NoTextureChanges);
    damage.Compute(scene.Build({{0, 0, 10, 10}, {100, 100, 10, 10}, {112, 100, 10, 10}, {170, 310, 10, 10}}),
                   NoTextureChanges);
    ASSERT_FALSE(damage.full());
    ASSERT_EQ(damage.rects().size(), 1u);
    EXPECT_TRUE(Inside(damage.rects()[0], PixelRect{220, 196, 248, 224}));
    // And taking them out again damages the same place.
    damage.Compute(scene.Build({{0, 0, 10, 10}, {100, 100, 10, 10}, {170, 310, 10, 10}}), NoTextureChanges);
    ASSERT_EQ(damage.rects().size(), 1u);
    EXPECT_TRUE(Inside(damage.rects()[0], PixelRect{220, 196, 248, 224}));
}

// A list left as it was (a canvas with nothing new keeps its list and version) is taken over
// without comparing; when it changes after frames kept like that, the damage is still where
// it drew last and where it draws now, and a second list beside it stays apart.
TEST(FrameDamage, KeptListsDamageNothingUntilTheyChange) {
    Scene scene;
    Draw2D other;
    other.SetCanvasSize({kWidth / 2.0f, kHeight / 2.0f});
    other.Quad(Rect2D{150, 10, 10, 10}, glm::vec4(1.0f));
    FrameDamage damage;
    auto frame = [&](const std::vector<Rect2D>* quads) -> RenderFrame& {
        if (quads) scene.Build(*quads);
        scene.frame.Clear();
        scene.frame.screenOverlays = {&scene.list, &other};
        return scene.frame;
    };
    const std::vector<Rect2D> first{{5, 5, 10, 10}, {10, 100, 10, 10}};
    damage.Compute(frame(&first), NoTextureChanges);
    for (int i = 0; i < 3; ++i) {
        damage.Compute(frame(nullptr), NoTextureChanges);
        ASSERT_FALSE(damage.full());
        EXPECT_TRUE(damage.rects().empty());
    }
    const std::vector<Rect2D> moved{{5, 5, 10, 10}, {20, 100, 10, 10}};
    damage.Compute(frame(&moved), NoTextureChanges);
    ASSERT_FALSE(damage.full());
    ASSERT_EQ(damage.rects().size(), 1u);
    EXPECT_TRUE(Inside(PixelRect{20, 200, 60, 220}, damage.rects()[0]));
    EXPECT_TRUE(Inside(damage.rects()[0], PixelRect{16, 196, 64, 224}));
    other.Clear();
    other.Quad(Rect2D{150, 30, 10, 10}, glm::vec4(1.0f));
    damage.Compute(frame(nullptr), NoTextureChanges);
    ASSERT_EQ(damage.rects().size(), 1u);
    EXPECT_TRUE(Inside(PixelRect{300, 20, 320, 80}, damage.rects()[0]));
    EXPECT_TRUE(Inside(damage.rects()[0], PixelRect{296, 16, 324, 84}));
}

// What cannot be placed exactly, or changes most of the screen, is drawn whole.
TEST(FrameDamage, WholeRedrawWhenThePlacementChangesOrMostOfItMoves) {
    struct Case {
        const char* name;
        void (*change)(Scene&);
    };
    const Case cases[] = {
        {"screen size", [](Scene& s) { s.frame.width = kWidth + 2; }},
        {"canvas size",
         [](Scene& s) {
             s.list.SetCanvasSize({kWidth, kHeight});
         }},
        {"another list", [](Scene& s) { s.frame.screenOverlays.push_back(&s.list); }},
        {"a camera", [](Scene& s) { s.Add3D(0.0f); }},
        {"a big quad",
         [](Scene& s) {
             s.list.Quad(Rect2D{0, 0, 170, 250}, glm::vec4(1.0f));
         }},
    };
    for (const Case& c : cases) {
        Scene scene;
        FrameDamage damage;
        damage.Compute(scene.Build({{10, 10, 20, 20}}), NoTextureChanges);
        scene.Build({{10, 10, 20, 20}});
        c.change(scene);
        damage.Compute(scene.frame, NoTextureChanges);
        EXPECT_TRUE(damage.full()) << c.name;
    }
}

// A texture whose pixels change (a glyph atlas gaining rows) damages what samples it.
TEST(FrameDamage, ChangedTextureDamagesTheQuadsThatSampleIt) {
    Scene scene;
    Texture atlas(4, 4);
    FrameDamage damage;
    damage.Compute(scene.Build({{10, 10, 10, 10}}, &atlas), NoTextureChanges);
    damage.Compute(scene.Build({{10, 10, 10, 10}}, &atlas), NoTextureChanges);
    EXPECT_TRUE(damage.rects().empty());
    damage.Compute(scene.Build({{10, 10, 10, 10}}, &atlas), [&](const Texture* t) { return t == &atlas; });
    ASSERT_EQ(damage.rects().size(), 1u);
    EXPECT_TRUE(Inside(PixelRect{20, 20, 40, 40}, damage.rects()[0]));
}

// 3D that moves under a still camera damages its projected bounds, old and new; a camera that
// moves damages its whole view.
TEST(FrameDamage, MovingThreeDDamagesWhereItWasAndIs) {
    Scene scene;
    FrameDamage damage;
    auto frame = [&](float shift, const glm::mat4& vp) {
        scene.Build({{10, 10, 10, 10}});
        scene.Add3D(shift, vp);
        damage.Compute(scene.frame, NoTextureChanges);
    };
    frame(0.0f, glm::mat4(1.0f));
    frame(0.0f, glm::mat4(1.0f));
    EXPECT_TRUE(damage.rects().empty());
    frame(0.2f, glm::mat4(1.0f));
    ASSERT_FALSE(damage.full());
    ASSERT_EQ(damage.rects().size(), 1u);
    // NDC x -0.1..0.3, y -0.1..0.1 -> pixels x 162..234, y 288..352.
    const PixelRect r = damage.rects()[0];
    EXPECT_TRUE(Inside(PixelRect{162, 288, 234, 352}, r));
    EXPECT_TRUE(Inside(r, PixelRect{158, 284, 238, 356}));
    frame(0.2f, glm::translate(glm::mat4(1.0f), glm::vec3(0.01f, 0, 0)));
    EXPECT_TRUE(damage.full());
}

// Draws are told apart by their stamp, or by what they hold when rebuilt every frame: what
// came, went, changed, moved in the drawing order or samples a changed texture damages its own
// bounds, and draws drawn again as they were damage nothing.
TEST(FrameDamage, ThreeDDrawsDamageOnlyWhatChangedAmongThem) {
    Texture atlas(4, 4);
    using D = Scene::Draw3D;
    const glm::u8vec4 red(255, 0, 0, 255);
    struct Case {
        const char* name;
        std::vector<D> before, after;
        float damaged;  // the shift of the draw whose pixels must be redrawn; NAN: none
        bool textureChanges = false;
    };
    // A still draw far off at -0.8 tells a damage that spans everything.
    const std::vector<D> base = {{-0.8f, 1}, {0.0f, 2}, {0.5f}};
    const Case cases[] = {
        {"same stamps, same rebuilt draw", base, base, NAN},
        {"stamped draw baked again", base, {{-0.8f, 1}, {0.0f, 3}, {0.5f}}, 0.0f},
        {"rebuilt draw changes colour", base, {{-0.8f, 1}, {0.0f, 2}, {0.5f, 0, red}}, 0.5f},
        {"rebuilt draw moves", base, {{-0.8f, 1}, {0.0f, 2}, {0.52f}}, 0.5f},
        {"draw goes", base, {{-0.8f, 1}, {0.5f}}, 0.0f},
        {"draw comes", {{-0.8f, 1}, {0.5f}}, base, 0.0f},
        {"two draws swap their order", base, {{-0.8f, 1}, {0.5f}, {0.0f, 2}}, 0.0f},
        {"one of two equal sparks goes", {{-0.8f, 1}, {0.5f}, {0.5f}}, {{-0.8f, 1}, {0.5f}}, 0.5f},
        {"a second equal spark comes", {{-0.8f, 1}, {0.5f}}, {{-0.8f, 1}, {0.5f}, {0.5f}}, 0.5f},
        {"its texture's pixels change",
         {{-0.8f, 1}, {0.0f, 2, glm::u8vec4(255), &atlas}},
         {{-0.8f, 1}, {0.0f, 2, glm::u8vec4(255), &atlas}},
         0.0f,
         true},
    };
    for (const Case& c : cases) {
        Scene scene;
        FrameDamage damage;
        for (const std::vector<D>* draws : {&c.before, &c.after}) {
            scene.Build({{10, 10, 10, 10}});
            scene.Add3D(*draws);
            damage.Compute(scene.frame,
                           [&](const Texture* t) { return c.textureChanges && draws == &c.after && t != nullptr; });
        }
        ASSERT_FALSE(damage.full()) << c.name;
        if (std::isnan(c.damaged)) {
            EXPECT_TRUE(damage.rects().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(damage.rects().size(), 1u) << c.name;
        const PixelRect r = damage.rects()[0];
        EXPECT_TRUE(Inside(PixelsOf(c.damaged), r)) << c.name;
        EXPECT_FALSE(Inside(PixelsOf(-0.8f), r)) << c.name;
        EXPECT_LT(r.area(), 4 * PixelsOf(0.0f).area()) << c.name;
    }
}

// A draw reaching behind the eye has no bounds on screen: its change redraws the whole view.
TEST(FrameDamage, DrawReachingBehindTheEyeDamagesTheWholeView) {
    const glm::mat4 camera =
        glm::perspective(glm::radians(60.0f), 0.5625f, 0.1f, 50.0f) * glm::translate(glm::mat4(1.0f), {0, 0, -1});
    Scene scene;
    FrameDamage damage;
    for (std::uint64_t stamp : {1u, 2u}) {
        scene.Build({{10, 10, 10, 10}});
        scene.Add3D({{0.0f, stamp}}, camera);
        scene.frame.draws[0].boundsMax.z = 2.0f;  // past the eye at z = 1
        damage.Compute(scene.frame, NoTextureChanges);
    }
    EXPECT_TRUE(damage.full());
}

// Changes scattered over the screen stay a few rectangles apart instead of one that spans
// them all.
TEST(FrameDamage, ScatteredChangesStayAFewRectanglesApart) {
    Scene scene;
    FrameDamage damage;
    std::vector<Rect2D> quads;
    for (int i = 0; i < 8; ++i) quads.push_back(Rect2D{static_cast<float>(i % 2) * 160, i * 40.0f, 8, 8});
    damage.Compute(scene.Build(quads), NoTextureChanges);
    for (Rect2D& q : quads) q.x += 4;
    damage.Compute(scene.Build(quads), NoTextureChanges);
    ASSERT_FALSE(damage.full());
    EXPECT_LE(damage.rects().size(), static_cast<size_t>(FrameDamage::kMaxRects));
    EXPECT_GE(damage.rects().size(), 2u);
    EXPECT_LT(damage.damagedArea(), kWidth * kHeight / 4);
}

}  // namespace
