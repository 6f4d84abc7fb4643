// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/render/Draw2D.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"

using namespace engine;

namespace {

struct Utf8Case {
    const char* text;
    std::u32string expected;
};

class Utf8Decode : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decode, DecodesOrReplaces) { EXPECT_EQ(DecodeUtf8(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decode,
                         ::testing::Values(Utf8Case{"Ab", U"Ab"}, Utf8Case{"\xe5\xbc\x80\xe5\xa7\x8b", U"开始"},
                                           Utf8Case{"\xf0\x9f\x98\x80!", U"\U0001F600!"},
                                           Utf8Case{"a\xe5\xbc", U"a\uFFFD"},                  // cut off at the end
                                           Utf8Case{"\xc0\xafx", U"\uFFFD\uFFFDx"},            // overlong form
                                           Utf8Case{"\xe5x", U"\uFFFDx"},                      // lead without its tail
                                           Utf8Case{"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"}));  // surrogate

Font& TestFont() {
    static std::unique_ptr<Font> font = [] {
        std::string error;
        auto f = Font::Load(Font::DefaultFile(), 32, 0, &error);
        EXPECT_TRUE(f) << error;
        return f;
    }();
    return *font;
}

TEST(Font, MixedChineseAndLatinLayOutOnOneBaseline) {
    Font& font = TestFont();
    ASSERT_TRUE(font.HasGlyph(U'开'));
    const TextLayout layout = font.Layout("Go 开始!");
    ASSERT_EQ(layout.glyphs.size(), 5u);  // the space has no quad
    // Pens move right without overlap, and the advance sum is the width.
    for (size_t i = 1; i < layout.glyphs.size(); ++i)
        EXPECT_GE(layout.glyphs[i].rect.x, layout.glyphs[i - 1].rect.x + layout.glyphs[i - 1].rect.w - 2.0f);
    EXPECT_NEAR(layout.width, font.MeasureWidth("Go 开始!"), 0.01f);
    // A capital sits on the baseline; a CJK glyph is about one em wide.
    const GlyphQuad& g = layout.glyphs[0];
    EXPECT_NEAR(g.rect.y, 0.0f, 1.5f);
    EXPECT_GT(g.rect.h, 32 * 0.5f);
    EXPECT_NEAR(font.Advance(U'开'), 32.0f, 3.0f);
    // uvs point inside the atlas at inked pixels.
    const GlyphQuad& kai = layout.glyphs[2];
    const Texture& atlas = font.atlas();
    int inked = 0;
    for (int y = 0; y < static_cast<int>(kai.uv.h * atlas.height()); ++y)
        for (int x = 0; x < static_cast<int>(kai.uv.w * atlas.width()); ++x) {
            const int ax = static_cast<int>(kai.uv.x * atlas.width()) + x;
            const int ay = static_cast<int>(kai.uv.y * atlas.height()) + y;
            inked += atlas.pixels()[(static_cast<size_t>(ay) * atlas.width() + ax) * 4 + 3] > 128;
        }
    EXPECT_GT(inked, 50);
}

TEST(Font, NewLinesAndScale) {
    Font& font = TestFont();
    const TextLayout layout = font.Layout("ab\nabc", 0.5f);
    ASSERT_EQ(layout.lineWidths.size(), 2u);
    EXPECT_LT(layout.lineWidths[0], layout.lineWidths[1]);
    EXPECT_NEAR(layout.height, 2 * font.lineHeight() * 0.5f, 0.01f);
    EXPECT_EQ(layout.glyphs.back().line, 1);
    EXPECT_NEAR(layout.glyphs.back().rect.y - layout.glyphs[0].rect.y, -font.lineHeight() * 0.5f, 1.0f);
    EXPECT_NEAR(font.MeasureWidth("ab\nabc", 0.5f), layout.lineWidths[1], 0.01f);
}

TEST(Font, AtlasGrowsAndKeepsEarlierGlyphs) {
    auto font = Font::Load(Font::DefaultFile(), 48);
    ASSERT_TRUE(font);
    const TextLayout first = font->Layout("A");
    const auto firstPixels = font->GetGlyph(U'A').pixels;
    std::u32string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 600; ++c) many.push_back(c);
    font->Layout(many);
    EXPECT_GT(font->atlas().height(), 256);
    const TextLayout again = font->Layout("A");
    // Same atlas pixels, uv rescaled to the taller atlas.
    EXPECT_EQ(font->GetGlyph(U'A').pixels.y, firstPixels.y);
    EXPECT_NEAR(again.glyphs[0].uv.y * font->atlas().height(), firstPixels.y, 0.01f);
}

TEST(Font, MissingFileIsAClearError) {
    std::string error;
    EXPECT_FALSE(Font::Load("/nonexistent/font.ttf", 20, 0, &error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

TEST(Draw2D, BatchesByTextureAndClip) {
    Texture a(4, 4), b(4, 4);
    Draw2D list;
    list.Quad(Rect2D{0, 0, 10, 10}, &a, Rect2D{0, 0, 1, 1}, glm::vec4(1));
    list.Quad(Rect2D{10, 0, 10, 10}, &a, Rect2D{0, 0, 1, 1}, glm::vec4(1));
    list.Quad(Rect2D{20, 0, 10, 10}, &b, Rect2D{0, 0, 1, 1}, glm::vec4(1));
    list.PushClip(Rect2D{0, 0, 15, 15});
    list.PushClip(Rect2D{5, 5, 100, 100});
    list.Quad(Rect2D{0, 0, 10, 10}, &b, Rect2D{0, 0, 1, 1}, glm::vec4(1));
    list.PopClip();
    list.PopClip();
    list.Quad(Rect2D{0, 0, 10, 10}, glm::vec4(1, 0, 0, 0));  // invisible: dropped
    list.Quad(Rect2D{0, 0, 10, 10}, glm::vec4(1, 0, 0, 1));  // solid colour: white texture
    ASSERT_EQ(list.batches().size(), 4u);
    EXPECT_EQ(list.batches()[0].count, 12u);
    EXPECT_FALSE(list.batches()[1].clipped);
    const auto& clipped = list.batches()[2];
    EXPECT_TRUE(clipped.clipped);
    EXPECT_FLOAT_EQ(clipped.clip.x, 5.0f);
    EXPECT_FLOAT_EQ(clipped.clip.w, 10.0f);  // intersection of the two clips
    EXPECT_EQ(list.batches()[3].texture, Texture::White().get());
    EXPECT_EQ(list.quadCount(), 5u);
    // uv v runs down the image: the bottom-left corner samples the image's bottom row.
    EXPECT_FLOAT_EQ(list.vertices()[0].uv.y, 1.0f);
    list.Clear();
    EXPECT_TRUE(list.batches().empty());
    EXPECT_FALSE(list.hasClip());
}

TEST(Texture, UpdateClipsToTheImage) {
    Texture t(2, 2);
    const std::uint8_t red[16] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    const auto before = t.version();
    t.Update(1, 1, 2, 2, red);  // only the bottom-right pixel lies inside
    EXPECT_GT(t.version(), before);
    EXPECT_EQ(t.pixels()[3], 0);
    EXPECT_EQ(t.pixels()[(1 * 2 + 1) * 4], 255);
    t.Resize(4, 3);
    EXPECT_EQ(t.pixels()[(1 * 4 + 1) * 4], 255);
    std::string error;
    EXPECT_FALSE(Texture::Load("/nonexistent.png", &error));
    EXPECT_NE(error.find("/nonexistent.png"), std::string::npos);
}

}  // namespace

namespace {

// Whether any triangle of the list covers point p.
bool Covered(const Draw2D& list, glm::vec2 p) {
    const auto& v = list.vertices();
    auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const float s0 = side(v[i].position, v[i + 1].position, p), s1 = side(v[i + 1].position, v[i + 2].position, p),
                    s2 = side(v[i + 2].position, v[i].position, p);
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
    }
    return false;
}

TEST(Draw2D, CircleMaskLeavesAHoleAndCoversTheCorners) {
    Draw2D list;
    const Rect2D screen{0, 0, 720, 1280};
    list.CircleMask(screen, {360, 640}, 200, glm::vec4(0, 0, 0, 1));
    EXPECT_FALSE(Covered(list, {360, 640}));
    EXPECT_FALSE(Covered(list, {360 + 190, 640}));
    EXPECT_TRUE(Covered(list, {360 + 210, 640}));
    for (glm::vec2 corner : {glm::vec2(1, 1), glm::vec2(719, 1), glm::vec2(719, 1279), glm::vec2(1, 1279)})
        EXPECT_TRUE(Covered(list, corner)) << corner.x << "," << corner.y;
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_TRUE(list.batches()[0].clipped) << "the ring reaches past the area and is clipped to it";

    Draw2D closed;
    closed.CircleMask(screen, {360, 640}, 0, glm::vec4(0, 0, 0, 1));
    EXPECT_TRUE(Covered(closed, {360, 640}));
    Draw2D open;
    open.CircleMask(screen, {360, 640}, 2000, glm::vec4(0, 0, 0, 1));
    EXPECT_TRUE(open.vertices().empty());
}

}  // namespace
