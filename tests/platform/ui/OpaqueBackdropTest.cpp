// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UIBuild.h"
#include "support/GameProcess.h"

namespace {

// How deep a sprite's see-through edge goes decides how much of it an opaque backdrop may
// count on: fully opaque sprites lose half a texel to filtering, holed ones count for nothing.
TEST(OpaqueBackdrop, AtlasMeasuresHowFarInEachSpriteIsOpaque) {
    testsupport::TempDir dir;
    const int w = 16, h = 6;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
    auto alpha = [&](int x, int y, std::uint8_t a) { rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] = a; };
    // "rimmed": 6 x 6 at x 4 with a see-through ring one pixel wide.
    for (int i = 0; i < 6; ++i) {
        alpha(4 + i, 0, 0);
        alpha(4 + i, 5, 0);
        alpha(4, i, 128);
        alpha(9, i, 128);
    }
    // "holed": 4 x 4 at x 10 with a see-through middle.
    alpha(11, 1, 0);
    alpha(12, 2, 0);
    ASSERT_TRUE(engine::Renderer::WritePng(dir.path() / "atlas.png", w, h, rgba));
    std::ofstream(dir.path() / "atlas.json") << R"({"image": "atlas.png", "sprites": {
        "solid": {"x": 0, "y": 0, "w": 4, "h": 4},
        "rimmed": {"x": 4, "y": 0, "w": 6, "h": 6},
        "holed": {"x": 10, "y": 0, "w": 4, "h": 4}}})";
    engine::SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Load(dir.path() / "atlas.json", &error)) << error;
    // Once the GL backend holds the image the CPU copy goes, every sprite measured first.
    atlas.texture()->pixels();
    ASSERT_TRUE(atlas.texture()->ReleasePixels());
    EXPECT_FLOAT_EQ(atlas.Find("solid")->OpaqueInset(), 0.5f);
    EXPECT_FLOAT_EQ(atlas.Find("rimmed")->OpaqueInset(), 1.5f);
    EXPECT_LT(atlas.Find("holed")->OpaqueInset(), 0.0f);
    EXPECT_TRUE(atlas.Find("solid")->Plain());
    EXPECT_FALSE(atlas.Find("rimmed")->Flat());
    EXPECT_FALSE(atlas.texture()->pixelsResident()) << "measuring needed no pixels back";
}

// A sprite of one colour all over draws as that colour times the image's, so software GL
// samples no texture for it (nor fades its edge into the atlas's padding); one texel of
// another colour keeps the texture.
TEST(OpaqueBackdrop, FlatSpritesDrawWithoutTheirTexture) {
    testsupport::TempDir dir;
    const int w = 10, h = 2;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
    rgba[(2 + 1 * w) * 4 + 0] = 200;  // "grey" has one grey texel
    rgba[(5 + 0 * w) * 4 + 3] = 254;  // "faint" one not quite opaque
    for (int y = 0; y < 2; ++y)       // "shade": see-through black all over
        for (int x = 8; x < 10; ++x) {
            std::uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = p[1] = p[2] = 0;
            p[3] = 102;
        }
    ASSERT_TRUE(engine::Renderer::WritePng(dir.path() / "atlas.png", w, h, rgba));
    std::ofstream(dir.path() / "atlas.json") << R"({"image": "atlas.png", "sprites": {
        "white": {"x": 0, "y": 0, "w": 2, "h": 2},
        "grey": {"x": 2, "y": 0, "w": 2, "h": 2},
        "faint": {"x": 4, "y": 0, "w": 2, "h": 2},
        "sliced": {"x": 6, "y": 0, "w": 2, "h": 2, "border": [1, 1, 1, 1]},
        "shade": {"x": 8, "y": 0, "w": 2, "h": 2}}})";
    engine::SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Load(dir.path() / "atlas.json", &error)) << error;
    const glm::vec4 tint{0.4f, 0.7f, 1.0f, 1.0f};
    const struct {
        const char* sprite;
        bool flat;
        glm::vec4 color;
    } cases[] = {{"white", true, tint},
                 {"grey", false, tint},
                 {"faint", false, tint},
                 {"sliced", true, tint},
                 {"shade", true, {0, 0, 0, 0.4f}}};
    for (const auto& c : cases) {
        engine::World world;
        engine::Canvas& canvas = engine::CreateCanvas(world, "Canvas");
        canvas.SetPixelSize({720, 1280});
        engine::Image& image = engine::CreateImage(world, "Image", &canvas.transform(), "", {100, 50});
        image.SetSprite(atlas.Find(c.sprite));
        image.SetType(engine::Image::Type::Sliced);
        image.SetColor(tint);
        canvas.Rebuild();
        const auto& batches = canvas.drawList().batches();
        ASSERT_EQ(batches.size(), 1u) << c.sprite;
        EXPECT_EQ(batches[0].textureCount, c.flat ? 0 : 1) << c.sprite;
        // A flat sliced image needs no nine parts: one quad is the same colour.
        EXPECT_EQ(canvas.drawList().quadCount(), 1u) << c.sprite;
        EXPECT_EQ(canvas.drawList().vertices()[0].color, engine::PackColor(c.color)) << c.sprite;
    }
}

// A sliced sprite whose middle is a straight ramp draws that middle as colours alone, with
// the colours bilinear filtering gives at its edges: halfway between the last texel row of
// the border and the first of the middle. A texel off the ramp, or a small image, keeps the
// texture.
TEST(OpaqueBackdrop, ARampedMiddleOfASlicedSpriteDrawsAsItsColours) {
    testsupport::TempDir dir;
    const int w = 12, h = 6;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
    // Two 6 x 6 sprites with a border of 2: rows 1-4 (the middle and the texel round it)
    // run 0, 40, 80, 120 in grey; "bent" has one texel of its middle off the ramp.
    for (int y = 1; y <= 4; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k) rgba[(static_cast<size_t>(y) * w + x) * 4 + k] = (y - 1) * 40;
    rgba[(3 * static_cast<size_t>(w) + 9) * 4] = 90;
    ASSERT_TRUE(engine::Renderer::WritePng(dir.path() / "atlas.png", w, h, rgba));
    std::ofstream(dir.path() / "atlas.json") << R"({"image": "atlas.png", "sprites": {
        "ramp": {"x": 0, "y": 0, "w": 6, "h": 6, "border": [2, 2, 2, 2]},
        "bent": {"x": 6, "y": 0, "w": 6, "h": 6, "border": [2, 2, 2, 2]}}})";
    engine::SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Load(dir.path() / "atlas.json", &error)) << error;
    const struct {
        const char* sprite;
        glm::vec2 size;
        bool ramp;
    } cases[] = {{"ramp", {200, 200}, true}, {"bent", {200, 200}, false}, {"ramp", {40, 40}, false}};
    for (const auto& c : cases) {
        engine::World world;
        engine::Canvas& canvas = engine::CreateCanvas(world, "Canvas");
        canvas.SetPixelSize({720, 1280});
        engine::Image& image = engine::CreateImage(world, "Image", &canvas.transform(), "", c.size);
        image.SetSprite(atlas.Find(c.sprite));
        image.SetType(engine::Image::Type::Sliced);
        image.SetColor({1.0f, 0.5f, 1.0f, 1.0f});
        canvas.Rebuild();
        const auto& vertices = canvas.drawList().vertices();
        ASSERT_EQ(vertices.size(), 54u) << c.sprite << " " << c.size.x;
        const auto solid = std::count_if(vertices.begin(), vertices.end(), [](const auto& v) { return v.slot == 0; });
        EXPECT_EQ(solid, c.ramp ? 6 : 0) << c.sprite << " " << c.size.x;
        if (!c.ramp) continue;
        // The middle comes last, its top at 20 and its bottom at 100, times the image's colour.
        float top = -1e9f;
        for (size_t i = 48; i < 54; ++i) top = std::max(top, vertices[i].position.y);
        for (size_t i = 48; i < 54; ++i) {
            const int grey = vertices[i].position.y >= top - 0.01f ? 20 : 100;
            EXPECT_EQ(vertices[i].color, glm::u8vec4(grey, grey / 2, grey, 255)) << i;
        }
    }
}

// Only a fully opaque image over the whole canvas tells the list it hides what is below.
TEST(OpaqueBackdrop, OnlyAnOpaqueImageOverTheWholeCanvasCovers) {
    struct Case {
        const char* name;
        glm::vec2 size;
        float alpha;
        bool covers;
    };
    const Case cases[] = {
        {"larger than the canvas", {800, 1400}, 1.0f, true},
        {"translucent", {800, 1400}, 0.99f, false},
        {"short of the edges", {700, 1400}, 1.0f, false},
    };
    for (const Case& c : cases) {
        engine::World world;
        engine::Canvas& canvas = engine::CreateCanvas(world, "Canvas");
        canvas.SetPixelSize({720, 1280});
        engine::CreateImage(world, "Under", &canvas.transform(), "", {100, 100});
        engine::Image& sky = engine::CreateImage(world, "Sky", &canvas.transform(), "", c.size);
        sky.SetColor({0.4f, 0.7f, 1.0f, c.alpha});
        engine::CreateImage(world, "Over", &canvas.transform(), "", {100, 100});
        canvas.Rebuild();
        EXPECT_EQ(canvas.drawList().covers(), c.covers) << c.name;
        EXPECT_EQ(canvas.drawList().quadCount(), c.covers ? 2u : 3u) << c.name << ": the hidden image is dropped";
    }
}

}  // namespace
