// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLines.h"
#include "platform/ui/UIBuild.h"

namespace {

using engine::BreakTextLines;

// Fixed widths make the breaks easy to read: Latin 10, Chinese 20, space 5.
float FakeAdvance(char32_t c) {
    if (c == U' ') return 5;
    return engine::IsCjk(c) ? 20 : 10;
}

struct BreakCase {
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;
    std::vector<float> widths;
};

class BreakTextLinesTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakTextLinesTest, BreaksAsMixedChineseAndLatinRead) {
    // Fresh, and into lines a longer text left behind (a label whose text changed).
    std::vector<engine::TextLine> reused;
    BreakTextLines(engine::DecodeUtf8("left over  from\nan earlier 很长的 text\n\nof many lines"), 40, FakeAdvance,
                   reused);
    BreakTextLines(engine::DecodeUtf8(GetParam().text), GetParam().width, FakeAdvance, reused);
    for (const auto& lines :
         {BreakTextLines(engine::DecodeUtf8(GetParam().text), GetParam().width, FakeAdvance), reused}) {
        std::vector<std::string> texts;
        std::vector<float> widths;
        for (const auto& l : lines) {
            texts.push_back(engine::EncodeUtf8(l.text));
            widths.push_back(l.width);
        }
        EXPECT_EQ(texts, GetParam().lines);
        EXPECT_EQ(widths, GetParam().widths);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BreakTextLinesTest,
    ::testing::Values(
        BreakCase{"latinWords", "Hello world again", 120, {"Hello world", "again"}, {105, 50}},
        BreakCase{"chineseAnywhere", "你好世界", 50, {"你好", "世界"}, {40, 40}},
        BreakCase{"mixedKeepsWordsWhole", "开始Start游戏", 70, {"开始", "Start游", "戏"}, {40, 70, 20}},
        BreakCase{"closingMarkNeverStartsALine", "你好，世界。", 50, {"你", "好，", "世", "界。"}, {20, 40, 20, 40}},
        BreakCase{"openingMarkStaysWithItsWord", "获得《宝剑》", 70, {"获得", "《宝", "剑》"}, {40, 40, 40}},
        BreakCase{"newlineAlwaysBreaks", "a\nb c", 0, {"a", "b c"}, {10, 25}},
        BreakCase{"overlongWordIsCut", "abcdefgh", 30, {"abc", "def", "gh"}, {30, 30, 20}},
        BreakCase{"noWidthNoWrap", "Hi 你好 there", 0, {"Hi 你好 there"}, {120}},
        BreakCase{"spacesAtABreakAreDropped", "aa   bb", 30, {"aa", "bb"}, {20, 20}},
        BreakCase{"empty", "", 100, {""}, {0}},
        BreakCase{"carriageReturnsAreSkipped", "a \r b\r\nc", 0, {"a  b", "c"}, {30, 10}}),
    [](const auto& p) { return std::string(p.param.name); });

// The same rules with the game's real font: a label in a narrow box.
TEST(TextWidget, WrapsMixedTextInsideItsRectangleWithTheRealFont) {
    engine::World world;
    engine::Canvas& canvas = engine::CreateCanvas(world, "Canvas");
    canvas.SetPixelSize({720, 1280});
    engine::Text& text =
        engine::CreateText(world, "Label", &canvas.transform(), "金币 Coins: 1200，每日签到 Daily", 40, {260, 300});
    if (!engine::Font::Get(40)) GTEST_SKIP() << "no font available";
    const auto& lines = text.lines();
    ASSERT_GE(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_LE(line.width, 260.0f) << engine::EncodeUtf8(line.text);
        EXPECT_GT(line.width, 0.0f);
        ASSERT_FALSE(line.text.empty());
        EXPECT_NE(line.text.front(), U'，');
    }
    // A Chinese glyph is about one em wide; Latin letters are narrower.
    engine::Text& han = engine::CreateText(world, "Han", &canvas.transform(), "签", 40, {100, 100});
    engine::Text& latin = engine::CreateText(world, "Latin", &canvas.transform(), "a", 40, {100, 100});
    EXPECT_NEAR(han.preferredWidth(), 40.0f, 4.0f);
    EXPECT_LT(latin.preferredWidth(), han.preferredWidth() * 0.8f);
    // Unwrapped it is one line; the text draws one quad per visible glyph.
    text.SetWrap(false);
    EXPECT_EQ(text.lines().size(), 1u);
    EXPECT_GT(text.preferredWidth(), 260.0f);
    canvas.Rebuild();
    EXPECT_EQ(canvas.drawList().quadCount(), 24u);  // 26 code points, 2 spaces
}

TEST(TextWidget, GlyphsScaleWithTheWindowButLayoutStaysInCanvasUnits) {
    engine::World world;
    engine::Canvas& canvas = engine::CreateCanvas(world, "Canvas");
    engine::Text& text = engine::CreateText(world, "Label", &canvas.transform(), "开始游戏 Start", 36, {600, 100});
    if (!engine::Font::Get(36)) GTEST_SKIP() << "no font available";
    canvas.SetPixelSize({720, 1280});
    const float atOne = text.preferredWidth();
    canvas.SetPixelSize({1440, 2560});
    EXPECT_NEAR(text.preferredWidth(), atOne, atOne * 0.04f);
}

// Shrink to fit: whatever the language, a label stays inside its box with its words
// whole, and a text that already fits is drawn exactly as before.
struct FitCase {
    const char* name;
    const char* text;
    float fontSize;
    glm::vec2 box;
    bool wrap;
    glm::vec2 padding;
    bool shrinks;
    size_t lines = 0;  // expected line count; 0: any
};

class TextFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFitTest, StaysInsideItsBoxWithWordsWhole) {
    const FitCase& c = GetParam();
    engine::World world;
    engine::Canvas& canvas = engine::CreateCanvas(world, "Canvas");
    canvas.SetPixelSize({720, 1280});
    engine::Text& text = engine::CreateText(world, "Label", &canvas.transform(), c.text, c.fontSize, c.box);
    if (!engine::Font::Get(static_cast<int>(c.fontSize))) GTEST_SKIP() << "no font available";
    text.SetWrap(c.wrap);
    text.SetPadding(c.padding);
    const float drawn = text.drawnFontSize();
    if (c.shrinks) {
        EXPECT_LT(drawn, c.fontSize);
        EXPECT_GE(drawn, c.fontSize * text.minFitScale());
    } else {
        EXPECT_EQ(drawn, c.fontSize);
    }
    if (c.lines > 0) {
        EXPECT_EQ(text.lines().size(), c.lines);
    }
    const float width = c.box.x - 2 * c.padding.x;
    const auto words = engine::DecodeUtf8(c.text);
    std::u32string joined;
    for (const auto& line : text.lines()) {
        EXPECT_LE(line.width, width + 0.5f) << engine::EncodeUtf8(line.text);
        joined += line.text;
    }
    EXPECT_LE(text.preferredHeight(), std::max(c.box.y - 2 * c.padding.y, text.lineHeight()) + 0.5f);
    // Only spaces are dropped at a break: no word was cut in two.
    const auto isLatin = [](char32_t ch) { return ch < 0x80 && ch != U' '; };
    if (std::all_of(words.begin(), words.end(), [&](char32_t ch) { return isLatin(ch) || ch == U' '; })) {
        for (const auto& line : text.lines()) {
            const auto at = words.find(line.text);
            ASSERT_NE(at, std::u32string::npos);
            if (at > 0) {
                EXPECT_EQ(words[at - 1], U' ') << engine::EncodeUtf8(line.text);
            }
            const size_t end = at + line.text.size();
            if (end < words.size()) {
                EXPECT_EQ(words[end], U' ') << engine::EncodeUtf8(line.text);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFitTest,
    ::testing::Values(
        // The label of a button with an icon: wrapped it would fit at a larger size, but a
        // button's box is one line tall.
        FitCase{"buttonLabelShrinksToOneLine", "Try Again", 42, {170, 100}, true, {18, 8}, true, 1},
        FitCase{"chineseButtonLabelKeepsItsSize", "再来一次", 46, {240, 110}, true, {20, 9}, false, 1},
        // Room for two lines, but a name a little too long shrinks rather than breaks.
        FitCase{"nameShrinksBeforeItWraps", "Dense Forest", 24, {130, 80}, true, {0, 0}, true, 1},
        FitCase{"unwrappedLabelShrinksToItsWidth", "Dense Forest", 40, {180, 50}, false, {0, 0}, true},
        FitCase{"longWordShrinksInsteadOfBeingCut", "Congratulations", 40, {200, 200}, true, {0, 0}, true},
        FitCase{"paragraphWrapsInATallBox",
                "Sign in with your account to keep your progress",
                30,
                {300, 300},
                true,
                {0, 0},
                false,
                3},
        FitCase{"paragraphShrinksInAShortBox",
                "Sign in with your account to keep your progress",
                30,
                {300, 90},
                true,
                {0, 0},
                true},
        FitCase{"oneLineInABoxShorterThanALine", "Level 12", 40, {300, 30}, true, {0, 0}, false}),
    [](const auto& p) { return std::string(p.param.name); });

// With fitting off a label behaves as it always did; a text that cannot fit even at the
// smallest size is drawn at that size rather than vanishing.
TEST(TextWidget, FittingCanBeTurnedOffAndStopsAtItsSmallestSize) {
    engine::World world;
    engine::Canvas& canvas = engine::CreateCanvas(world, "Canvas");
    canvas.SetPixelSize({720, 1280});
    engine::Text& text = engine::CreateText(world, "Label", &canvas.transform(), "Congratulations", 40, {60, 40});
    if (!engine::Font::Get(40)) GTEST_SKIP() << "no font available";
    EXPECT_FLOAT_EQ(text.drawnFontSize(), 40.0f * text.minFitScale());
    text.SetBestFit(false);
    EXPECT_EQ(text.drawnFontSize(), 40.0f);
    EXPECT_GT(text.lines().size(), 1u) << "without fitting a too long word is cut";
    // Shorter words lay out again at the full size.
    text.SetBestFit(true);
    text.SetText("Go");
    EXPECT_EQ(text.drawnFontSize(), 40.0f);
}

}  // namespace
