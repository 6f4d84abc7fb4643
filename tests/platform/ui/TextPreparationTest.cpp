// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextPreparation.h"
#include "platform/ui/UIBuild.h"

namespace {

// Glyphs live in fonts shared by the whole process: each case uses a pixel size of its own
// (the canvas drawn at an odd size), so none finds its glyphs made by another test.
struct PrepareCase {
    const char* name;
    const char* text;
    // In canvas units; the window scale does not change it.
    glm::vec2 box;
    bool outline;
    // Multiplies the 720 by 1280 canvas size: 1.13 gives 813.6 by 1446.4 pixels. A new case needs
    // a value no other case uses, or its glyphs may already exist and the version checks fail.
    float pixelScale;
};

class TextPreparationTest : public ::testing::TestWithParam<PrepareCase> {};

// The atlas version is the witness for glyph making: it must change while preparing, stay put
// through the prepared screen's first draw, and change again when the unprepared screen is drawn.
TEST_P(TextPreparationTest, AScreenPreparedAheadMakesNoGlyphInItsFirstFrame) {
    const PrepareCase& c = GetParam();
    engine::World world;
    engine::Canvas& canvas = engine::CreateCanvas(world, "Canvas");
    canvas.SetPixelSize({720.0f * c.pixelScale, 1280.0f * c.pixelScale});
    if (!engine::Font::Get(40)) GTEST_SKIP() << "no font available";
    // Two screens not shown yet: one is prepared, the other shows the check would see a miss.
    engine::GameObject& prepared = engine::CreateUIObject(world, "Prepared", &canvas.transform(), {720, 1280});
    engine::Text& text = engine::CreateText(world, "Label", &prepared.transform(), c.text, 40, c.box);
    text.SetOutline(c.outline);
    engine::GameObject& other = engine::CreateUIObject(world, "Other", &canvas.transform(), {720, 1280});
    // Q, x and 7 occur in none of the prepared texts, so preparing those cannot supply them and
    // this screen's first draw must still change the atlas.
    engine::CreateText(world, "Label", &other.transform(), "Quux 7", 40, {300, 60}).SetOutline(c.outline);
    prepared.SetActive(false);
    other.SetActive(false);
    // Rebuilt with both screens off and before the version is first read, so nothing this call
    // does is counted as the preparation's work.
    canvas.Rebuild();
    const engine::Texture& atlas = engine::Font::Get(40)->atlas();

    auto& preparation = engine::GameObject::Create(world, "Preparation").AddComponent<engine::TextPreparation>();
    // Added while the screen is inactive, which is the state preparation has to cope with.
    preparation.Add(prepared.transform());
    const std::uint64_t before = atlas.version();
    EXPECT_GT(preparation.PrepareAll(), 0);
    EXPECT_NE(atlas.version(), before) << "preparing made the glyphs";

    prepared.SetActive(true);
    // Read after activation but before the rebuild, so the comparison below covers the draw alone.
    const std::uint64_t afterPreparing = atlas.version();
    canvas.Rebuild();
    // Without this an empty draw would also leave the version unchanged, and the next check would
    // pass for nothing.
    EXPECT_GT(canvas.drawList().quadCount(), 0u);
    EXPECT_EQ(atlas.version(), afterPreparing) << "the first draw made a glyph";

    other.SetActive(true);
    canvas.Rebuild();
    EXPECT_NE(atlas.version(), afterPreparing) << "an unprepared text makes its glyphs when first drawn";
}

INSTANTIATE_TEST_SUITE_P(Cases, TextPreparationTest,
                         ::testing::Values(PrepareCase{"plain", "Zebra 金币", {400, 80}, false, 1.13f},
                                           PrepareCase{"outlined", "Wqj 签到", {400, 80}, true, 1.21f},
                                           // Too long for its box: drawn at a smaller size, whose glyphs are made too.
                                           PrepareCase{
                                               "shrunk", "Congratulations on every level", {180, 50}, false, 1.37f}),
                         [](const auto& p) { return std::string(p.param.name); });

// Here the work is done by a world step instead of a direct PrepareAll call, and one queued text
// is destroyed before that step.
TEST(TextPreparation, PreparesInItsFirstFrameSkipsTextsThatWentThenLeavesTheFrame) {
    engine::World world;
    engine::Canvas& canvas = engine::CreateCanvas(world, "Canvas");
    canvas.SetPixelSize({720.0f * 1.43f, 1280.0f * 1.43f});
    if (!engine::Font::Get(40)) GTEST_SKIP() << "no font available";
    engine::GameObject& screen = engine::CreateUIObject(world, "Screen", &canvas.transform());
    engine::Text& gone = engine::CreateText(world, "Gone", &screen.transform(), "xyz", 30, {100, 40});
    engine::CreateText(world, "Kept", &screen.transform(), "Kept 8", 30, {160, 40});
    screen.SetActive(false);
    auto& preparation = engine::GameObject::Create(world, "Preparation").AddComponent<engine::TextPreparation>();
    preparation.Add(screen.transform());
    // Both labels are found below the screen although it is inactive.
    ASSERT_EQ(preparation.pending(), 2u);
    // Destroyed after being queued, so the preparation meets an entry whose text has gone.
    world.Destroy(&gone.gameObject());

    // The labels are size 30 but the atlas is reached through size 40; the version check relies on
    // both sizes sharing one atlas.
    const engine::Texture& atlas = engine::Font::Get(40)->atlas();
    const std::uint64_t before = atlas.version();
    world.Step();
    // The destroyed text's entry must leave the queue too, not stay pending.
    EXPECT_EQ(preparation.pending(), 0u);
    EXPECT_NE(atlas.version(), before) << "the kept text made its glyphs";
    // With nothing left to prepare, the component has switched itself off within that same step.
    EXPECT_FALSE(preparation.enabled());
}

}  // namespace
