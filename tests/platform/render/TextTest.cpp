// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/render/Draw2D.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"

using namespace engine;

namespace {

// One decoding case. The text is a plain C string, so its bytes end at the first zero byte, and a
// case cannot hold U+0000.
struct Utf8Case {
    const char* text;
    std::u32string expected;
};

class Utf8Decode : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decode, DecodesOrReplaces) { EXPECT_EQ(DecodeUtf8(GetParam().text), GetParam().expected); }

// The number of U+FFFD marks is part of what is checked. A valid start that is cut short gives one
// mark for all its bytes, as E5 BC does, while bytes that can never start or continue a valid form
// give one each: two for C0 AF, three for ED A0 80. A hex escape swallows every hex digit after
// it, so the plain letter behind a bad byte is x, which is not one.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decode,
                         ::testing::Values(Utf8Case{"Ab", U"Ab"}, Utf8Case{"\xe5\xbc\x80\xe5\xa7\x8b", U"开始"},
                                           Utf8Case{"\xf0\x9f\x98\x80!", U"\U0001F600!"},
                                           Utf8Case{"a\xe5\xbc", U"a\uFFFD"},                  // cut off at the end
                                           Utf8Case{"\xc0\xafx", U"\uFFFD\uFFFDx"},            // overlong form
                                           Utf8Case{"\xe5x", U"\uFFFDx"},                      // lead without its tail
                                           Utf8Case{"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"}));  // surrogate

// Loads the 32-pixel font without an outline on the first call and hands the same object to every
// later caller. It lives until the program ends, so glyphs made by one test are still known to the
// next.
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
    // Six characters give five quads, so quad indexes run behind character indexes after the
    // space: quad 2 is 开, the fourth character.
    const TextLayout layout = font.Layout("Go 开始!");
    ASSERT_EQ(layout.glyphs.size(), 5u);  // the space has no quad
    // Pens move right without overlap, and the advance sum is the width.
    for (size_t i = 1; i < layout.glyphs.size(); ++i)
        EXPECT_GE(layout.glyphs[i].rect.x, layout.glyphs[i - 1].rect.x + layout.glyphs[i - 1].rect.w - 2.0f);
    EXPECT_NEAR(layout.width, font.MeasureWidth("Go 开始!"), 0.01f);
    // A capital sits on the baseline; a CJK glyph is about one em wide.
    const GlyphQuad& g = layout.glyphs[0];
    // Layout y grows upwards from the baseline and rect.y is the bottom of the quad. The 1.5
    // pixels leave room for the round foot of the G, which may dip a little below the line.
    EXPECT_NEAR(g.rect.y, 0.0f, 1.5f);
    EXPECT_GT(g.rect.h, 32 * 0.5f);
    EXPECT_NEAR(font.Advance(U'开'), 32.0f, 3.0f);
    // uvs point inside the atlas at inked pixels.
    const GlyphQuad& kai = layout.glyphs[2];
    const Texture& atlas = font.atlas();
    int inked = 0;
    // The uv rectangle holds fractions of the atlas, so multiplying by the atlas size turns it
    // back into pixel columns and rows.
    for (int y = 0; y < static_cast<int>(kai.uv.h * atlas.height()); ++y)
        for (int x = 0; x < static_cast<int>(kai.uv.w * atlas.width()); ++x) {
            const int ax = static_cast<int>(kai.uv.x * atlas.width()) + x;
            const int ay = static_cast<int>(kai.uv.y * atlas.height()) + y;
            // Pixels are four bytes each, and the offset 3 picks alpha, which carries the glyph's
            // coverage. Above 128 means more than half covered, so faint edge pixels do not count.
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
    // The last glyph is c and the first is a. Neither has a descender, so their bottoms lie at the
    // same height above their own baselines and the difference is just the line step, halved by
    // the scale and negative because y grows upwards.
    EXPECT_NEAR(layout.glyphs.back().rect.y - layout.glyphs[0].rect.y, -font.lineHeight() * 0.5f, 1.0f);
    // The width of a text with several lines is that of its widest line, here the second, not the
    // sum.
    EXPECT_NEAR(font.MeasureWidth("ab\nabc", 0.5f), layout.lineWidths[1], 0.01f);
}

TEST(Font, AtlasGrowsAndKeepsEarlierGlyphs) {
    auto font = Font::Load(Font::DefaultFile(), 48);
    ASSERT_TRUE(font);
    const TextLayout first = font->Layout("A");
    // This is a copy of the pixel rectangle, taken before the atlas grows, so it can be compared
    // with the glyph's place afterwards.
    const auto firstPixels = font->GetGlyph(U'A').pixels;
    std::u32string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 600; ++c) many.push_back(c);
    font->Layout(many);
    EXPECT_GT(font->atlas().height(), 256);
    const TextLayout again = font->Layout("A");
    // Same atlas pixels, uv rescaled to the taller atlas.
    EXPECT_EQ(font->GetGlyph(U'A').pixels.y, firstPixels.y);
    // A uv is a fraction of the atlas height, so the same row gets a smaller v in a taller atlas:
    // row 64 is 0.25 of 256 rows but 0.125 of 512. Multiplying by the current height must lead
    // back to the old row.
    EXPECT_NEAR(again.glyphs[0].uv.y * font->atlas().height(), firstPixels.y, 0.01f);
}

TEST(Font, EverySizeAndOutlineSharesOneAtlasWithoutOverlap) {
    auto small = Font::Load(Font::DefaultFile(), 18);
    auto outlined = Font::Load(Font::DefaultFile(), 40, 2);
    ASSERT_TRUE(small && outlined);
    // Comparing addresses proves that the fonts use the very same texture object, not equal
    // copies. Text of different sizes can then be drawn from one texture.
    EXPECT_EQ(&small->atlas(), &outlined->atlas());
    EXPECT_EQ(&small->atlas(), &TestFont().atlas());
    std::vector<Rect2D> placed;
    for (Font* f : {small.get(), outlined.get(), &TestFont()})
        for (char32_t c : std::u32string(U"Ag开始"))
            if (f->GetGlyph(c).present) placed.push_back(f->GetGlyph(c).pixels);
    // Three fonts times four characters. The count guards the overlap check below, which would
    // pass without comparing anything if the glyphs were missing.
    ASSERT_EQ(placed.size(), 12u);
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_TRUE(Rect2D::Intersect(placed[i], placed[j]).empty()) << i << " overlaps " << j;
}

// Inked pixels under a glyph's uv in its atlas.
int Inked(const Texture& atlas, const Rect2D& uv) {
    int inked = 0;
    // The atlas size is read here, after the caller's Layout has run, so if that layout made the
    // atlas grow, the uv and the height still belong together.
    for (int y = static_cast<int>(uv.y * atlas.height()); y < static_cast<int>(uv.yMax() * atlas.height()); ++y)
        for (int x = static_cast<int>(uv.x * atlas.width()); x < static_cast<int>(uv.xMax() * atlas.width()); ++x)
            inked += atlas.pixels()[(static_cast<size_t>(y) * atlas.width() + x) * 4 + 3] > 128;
    return inked;
}

TEST(Font, AFullAtlasStartsOverAndTextStillDraws) {
    auto small = Font::Load(Font::DefaultFile(), 24);
    auto big = Font::Load(Font::DefaultFile(), 250);
    ASSERT_TRUE(small && big);
    EXPECT_GT(Inked(small->atlas(), small->Layout("Z").glyphs.at(0).uv), 20);
    // Far more glyphs than the atlas holds: it fills and starts over at least once.
    std::u32string many;
    // At roughly 250 by 250 pixels each, 400 glyphs need about 25 million pixels. With 4096 rows
    // that would take an atlas more than 6,000 pixels wide.
    for (char32_t c = 0x4E00; c < 0x4E00 + 400; ++c) many.push_back(c);
    for (char32_t c : many) big->GetGlyph(c);
    EXPECT_LE(big->atlas().height(), 4096);
    // Only the last three glyphs are laid out, since earlier ones may have been wiped when the
    // atlas started over. Their ink shows that the uvs point at glyphs drawn after the restart.
    const TextLayout last = big->Layout(many.substr(many.size() - 3));
    ASSERT_EQ(last.glyphs.size(), 3u);
    for (const GlyphQuad& g : last.glyphs) EXPECT_GT(Inked(big->atlas(), g.uv), 500);
    // The small font's glyph was wiped with the atlas; asked for again, it is made again.
    EXPECT_GT(Inked(small->atlas(), small->Layout("Z").glyphs.at(0).uv), 20);
}

TEST(Font, MissingFileIsAClearError) {
    std::string error;
    EXPECT_FALSE(Font::Load("/nonexistent/font.ttf", 20, 0, &error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

TEST(Draw2D, OneBatchTakesSeveralTexturesAndSolidColour) {
    Texture t[Draw2D::Batch::kTextures + 1] = {{4, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}};
    Draw2D list;
    const Rect2D r{0, 0, 10, 10}, full{0, 0, 1, 1};
    list.Quad(r, &t[0], full, glm::vec4(1));
    list.Quad(r, glm::vec4(1, 0, 0, 1));  // solid colour samples nothing
    list.Quad(r, &t[1], full, glm::vec4(1));
    // A texture already in the batch keeps its slot and takes no new one, so this quad still
    // leaves two slots free.
    list.Quad(r, &t[0], full, glm::vec4(1));
    list.Quad(r, Texture::White().get(), full, glm::vec4(1));  // white is solid colour too
    list.Quad(r, glm::vec4(1, 0, 0, 0));                       // invisible: dropped
    // Textures 2 and 3 fill the last slots of the first batch, and texture 4 finds none left and
    // opens the second.
    for (int i = 2; i <= Draw2D::Batch::kTextures; ++i) list.Quad(r, &t[i], full, glm::vec4(1));
    ASSERT_EQ(list.batches().size(), 2u) << "the fifth texture starts the second batch";
    const Draw2D::Batch& first = list.batches()[0];
    EXPECT_EQ(first.textureCount, Draw2D::Batch::kTextures);
    // Seven quads land in the first batch, two of them solid and five textured, with six vertices
    // each: 42. The invisible quad adds none.
    EXPECT_EQ(first.count, 6u * 7);
    EXPECT_EQ(list.batches()[1].first, first.count);
    EXPECT_EQ(list.batches()[1].textures[0], &t[Draw2D::Batch::kTextures]);
    // Each quad's vertices name the slot of its own texture.
    const Texture* drawn[] = {&t[0], nullptr, &t[1], &t[0], nullptr, &t[2], &t[3], &t[4]};
    // Quad q starts at vertex q * 6 because quads lie in the list in the order they were drawn.
    // The dropped quad has no entry in the table, or all later indexes would be off by one.
    for (size_t q = 0; q < std::size(drawn); ++q) {
        const Vertex2D& v = list.vertices()[q * 6];
        const Draw2D::Batch& batch = list.batches()[q < 7 ? 0 : 1];
        if (!drawn[q]) {
            EXPECT_EQ(v.slot, 0) << "quad " << q;
            continue;
        }
        ASSERT_GT(v.slot, 0) << "quad " << q;
        // Slots count from 1 because 0 marks solid colour, hence the minus one when looking up the
        // batch's texture.
        EXPECT_EQ(batch.textures[v.slot - 1], drawn[q]) << "quad " << q;
    }
    // uv v runs down the image: the bottom-left corner samples the image's bottom row.
    EXPECT_FLOAT_EQ(list.vertices()[0].uv.y, 1.0f);
    list.Clear();
    EXPECT_TRUE(list.batches().empty());
    EXPECT_FALSE(list.hasClip());
}

// Sum of the areas of the list's triangles.
float Area(const Draw2D& list) {
    float area = 0;
    const auto& v = list.vertices();
    // Each three vertices form a triangle, whose area is half the cross product of two edges. The
    // absolute value makes the winding irrelevant, and overlapping triangles count twice.
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const glm::vec2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

TEST(Draw2D, ClipsCutTheGeometryInsteadOfBreakingTheBatch) {
    Texture tex(4, 4);
    Draw2D list;
    list.Quad(Rect2D{0, 0, 10, 10}, &tex, Rect2D{0, 0, 1, 1}, glm::vec4(1));
    list.PushClip(Rect2D{0, 0, 15, 15});
    list.PushClip(Rect2D{5, 5, 100, 100});  // the clip is the intersection: 5..15
    // Half the quad lies inside: its uvs are cut with it.
    list.Quad(Rect2D{0, 10, 10, 10}, &tex, Rect2D{0, 0, 1, 1}, glm::vec4(1));
    // The quad drawn before the clips takes vertices 0 to 5, so the cut quad starts at 6. How many
    // vertices it has depends on the cutting, so its end is read from the list before anything
    // else is drawn.
    const size_t cutFirst = 6, cutEnd = list.vertices().size();
    list.Quad(Rect2D{20, 20, 5, 5}, &tex, Rect2D{0, 0, 1, 1}, glm::vec4(1));  // outside: nothing
    // A diamond round the clip's corner (15, 15), cut through its triangles.
    const glm::vec2 diamond[4] = {{15, 10}, {20, 15}, {15, 20}, {10, 15}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float before = Area(list);
    list.Quad(diamond, uvs, nullptr, glm::vec4(1));
    const float diamondArea = Area(list) - before;
    list.PopClip();
    list.PopClip();
    // Clips are applied to the vertices themselves, so neither pushing nor popping one has to end
    // a batch.
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_NEAR(diamondArea, 12.5f, 1e-3f) << "a quarter of the diamond's 50";
    for (size_t i = cutFirst; i < list.vertices().size(); ++i) {
        const Vertex2D& v = list.vertices()[i];
        EXPECT_GE(v.position.x, 5.0f - 1e-4f);
        EXPECT_LE(v.position.x, 15.0f + 1e-4f);
        EXPECT_GE(v.position.y, 5.0f - 1e-4f);
        EXPECT_LE(v.position.y, 15.0f + 1e-4f);
        if (i < cutEnd) {
            // The cut quad keeps its mapping: x 5..10 is u 0.5..1, y 10..15 is v 1..0.5.
            EXPECT_NEAR(v.uv.x, v.position.x / 10.0f, 1e-4f);
            EXPECT_NEAR(v.uv.y, 1.0f - (v.position.y - 10.0f) / 10.0f, 1e-4f);
        }
    }
    // The first quad was drawn before any clip and keeps its full 100. The second, x 0 to 10 and y
    // 10 to 20, is cut to x 5 to 10 and y 10 to 15, which is 25.
    EXPECT_NEAR(before, 100.0f + 25.0f, 1e-3f);
    // Everything clipped away leaves no empty draw behind.
    Draw2D hidden;
    hidden.PushClip(Rect2D{0, 0, 5, 5});
    hidden.Quad(Rect2D{10, 10, 5, 5}, glm::vec4(1));
    EXPECT_TRUE(hidden.batches().empty());
    EXPECT_TRUE(hidden.vertices().empty());
}

TEST(Texture, UpdateClipsToTheImage) {
    Texture t(2, 2);
    const std::uint8_t red[16] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    const auto before = t.version();
    t.Update(1, 1, 2, 2, red);  // only the bottom-right pixel lies inside
    EXPECT_GT(t.version(), before);
    // Byte 3 is the alpha of the top-left pixel, still 0 because the update started at column 1,
    // row 1.
    EXPECT_EQ(t.pixels()[3], 0);
    EXPECT_EQ(t.pixels()[(1 * 2 + 1) * 4], 255);
    // The pair is a first row and an end row that is not included, so (1, 2) means row 1 alone.
    EXPECT_EQ(t.changedRows(), std::make_pair(1, 2)) << "an upload sends only the rows written";
    // Without this reset, row 1 would still be marked from the first update, and the merge of the
    // two single-row updates below would not be tested.
    t.ClearChanges();
    t.Update(0, 0, 1, 1, red);
    t.Update(0, 1, 1, 1, red);
    EXPECT_EQ(t.changedRows(), std::make_pair(0, 2));
    t.Resize(4, 3);
    EXPECT_EQ(t.changedRows(), std::make_pair(0, 3));
    // Resizing keeps each old pixel at its column and row, though its byte offset moves with the
    // width: pixel (1, 1) was at byte 12 in the 2-wide image and is at byte 20 in the 4-wide one.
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
        // The point is inside when it lies on the same side of all three edges. Both signs are
        // accepted because the winding may be either way, and zero counts so that a point on an
        // edge shared by two triangles is not missed.
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
    }
    return false;
}

TEST(Draw2D, CircleMaskLeavesAHoleAndCoversTheCorners) {
    Draw2D list;
    const Rect2D screen{0, 0, 720, 1280};
    list.CircleMask(screen, {360, 640}, 200, glm::vec4(0, 0, 0, 1));
    EXPECT_FALSE(Covered(list, {360, 640}));
    // The probes stay 10 units inside and outside the radius of 200, because a circle built from
    // triangles only approximates its edge.
    EXPECT_FALSE(Covered(list, {360 + 190, 640}));
    EXPECT_TRUE(Covered(list, {360 + 210, 640}));
    for (glm::vec2 corner : {glm::vec2(1, 1), glm::vec2(719, 1), glm::vec2(719, 1279), glm::vec2(1, 1279)})
        EXPECT_TRUE(Covered(list, corner)) << corner.x << "," << corner.y;
    ASSERT_EQ(list.batches().size(), 1u);
    // The rectangle is given as origin and size, so 720.02 wide from -0.01 ends at 720.01, leaving
    // a hundredth on each side for rounding in the cut.
    for (const Vertex2D& v : list.vertices())
        ASSERT_TRUE((Rect2D{-0.01f, -0.01f, 720.02f, 1280.02f}.Contains(v.position)))
            << "the ring reaches past the area and is cut to it";

    Draw2D closed;
    closed.CircleMask(screen, {360, 640}, 0, glm::vec4(0, 0, 0, 1));
    EXPECT_TRUE(Covered(closed, {360, 640}));
    Draw2D open;
    // The corners are about 734 from the centre (360 across, 640 up), so a hole of radius 2000
    // contains the whole screen and nothing is left to draw.
    open.CircleMask(screen, {360, 640}, 2000, glm::vec4(0, 0, 0, 1));
    EXPECT_TRUE(open.vertices().empty());
}

}  // namespace
