// SPDX-License-Identifier: MIT
#include "screens/TopLevelsDlg.h"

#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "run/RunDlg.h"
#include "screens/LvItme.h"
#include "screens/RunScreenFixture.h"

namespace {

// Checks the level banner against the run HUD: map building, scrolling, markers, scene names and
// the fade. SetUp opens the HUD before the banner, and the tests then call the banner's methods
// directly. Expected values come from AppData (level, language, tutorial step) and from the scene
// indices, so tests set these before Init or Alpha. Movement and fades need frames, hence the
// world.Run calls between an action and its checks.
class TopLevelsDlgTest : public game::testing::RunScreenFixture {
protected:
    void SetUp() override {
        RunScreenFixture::SetUp();
        hud = ui->ShowDlg<RunDlg>();
        banner = ui->ShowDlg<TopLevelsDlg>();
        // Ensures that the dialog under test is the one other code reaches through instance().
        ASSERT_EQ(banner, TopLevelsDlg::instance());
    }
    RunDlg* hud = nullptr;
    TopLevelsDlg* banner = nullptr;
};

TEST_F(TopLevelsDlgTest, MapHasBossMarkersBetweenTwoEnds) {
    // Boss levels are given counting from 1, so 10 and 20 land at indices 9 and 19. The two end
    // pieces count in itemList but not in lvItmeList, which gives 62 against 60.
    banner->BuildLevelMap(60, {10, 20});
    ASSERT_EQ(banner->lvItmeList.size(), 60u);
    EXPECT_EQ(banner->itemList.size(), 62u);
    for (std::size_t i = 0; i < 60; ++i) {
        const bool boss = i == 9 || i == 19;
        EXPECT_EQ(banner->lvItmeList[i]->lvItmeType, boss ? Enums::LvItmeType::Boss : Enums::LvItmeType::Natural) << i;
        EXPECT_EQ(banner->lvItmeList[i]->lv, static_cast<int>(i) + 1);
    }
    // A shorter map reuses the strip and hides what is left over.
    banner->BuildLevelMap(5, {3, 40});
    // Boss level 40 lies beyond this five-level map and must add nothing. The lists shrink to 5
    // and 7, while child 10 of the strip still exists and is merely inactive.
    EXPECT_EQ(banner->lvItmeList.size(), 5u);
    EXPECT_EQ(banner->lvItmeList[2]->lvItmeType, Enums::LvItmeType::Boss);
    EXPECT_EQ(banner->itemList.size(), 7u);
    EXPECT_FALSE(banner->itemParent->GetChild(10)->gameObject().activeSelf());
}

// Under a notch the run's top bar moves down, and the name and level map with it.
TEST_F(TopLevelsDlgTest, TheBannerKeepsBelowANotch) {
    engine::Device::SetScreenSize(720, 1280);
    // Applies a safe area of the given height, lays the banner out again and returns its top edge.
    // The area starts at y 0, so missing height is taken from the top of the screen.
    auto top = [&](float safeHeight) {
        engine::Device::SetSafeArea({0, 0, 720, safeHeight});
        banner->PlaceInfo();
        return banner->lvInfo->GetComponent<engine::RectTransform>()->canvasRect().yMax();
    };
    const float clear = top(1280);
    // 1280 - 1160 leaves a notch of 120, and the edge has to drop by that same amount.
    EXPECT_FLOAT_EQ(top(1160), clear - 120);
    // The device size and safe area are static state, so they are put back before another test
    // runs.
    engine::Device::Reset();
}

TEST_F(TopLevelsDlgTest, InitScrollsToTheLevelAndMarksItCurrent) {
    scenes->themeIndex = scenes->scenesId = 1;
    scenes->allLv = 60;
    // With 60 levels per scene, 66 splits into 1 * 60 + 6.
    AppData::instance().lv_Id = 66;  // scene 1, level 6
    AppData::instance().languageType = Enums::LanguageType::English;
    banner->BuildLevelMap(60, {10, 20});
    banner->Init(true);
    EXPECT_EQ(banner->nowLv->text(), "2.SNOWY CHRISTMAS");
    // Each step of the strip is 92 wide: level 1 rests at 0 and level 6 at 92 - 552 = -460. Init
    // sets this target at once, and the strip reaches it during the frames that follow.
    EXPECT_EQ(banner->end, glm::vec3(92 - 92 * 6, -20, 0));
    world.Run(20);
    const auto* strip = banner->itemParent->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_NEAR(strip->anchoredPosition().x, 92 - 92 * 6, 1e-3f);
    const LvItme* current = banner->lvItmeList[5];
    // Level 6 sits at index 5 and gets the current marker's sprite and enlarged scale. Its
    // neighbour at index 4 keeps the starting scale, and the boss at index 9 keeps the sprite of a
    // boss that is not current.
    EXPECT_EQ(current->icon->spriteName(), banner->bgSprite_S[1]);
    EXPECT_EQ(current->transform().localScale(), banner->maxSiz);
    EXPECT_EQ(banner->lvItmeList[9]->icon->spriteName(), banner->bgSprite_S[2]);
    EXPECT_EQ(banner->lvItmeList[4]->transform().localScale(), banner->startSiz);
    // The move's end refreshes the HUD's label.
    EXPECT_EQ(hud->nowLv->text(), "Lv:6/60");
}

TEST_F(TopLevelsDlgTest, MarkerSpriteByKindAndCurrent) {
    struct Case {
        Enums::LvItmeType type;
        bool now;
        int sprite;
    };
    // The index is 2 for a boss plus 1 for the current level, so a current boss gives 3.
    for (const Case c : {Case{Enums::LvItmeType::Natural, false, 0}, Case{Enums::LvItmeType::Natural, true, 1},
                         Case{Enums::LvItmeType::Boss, false, 2}, Case{Enums::LvItmeType::Boss, true, 3}})
        EXPECT_EQ(LvItme::SpriteIndex(c.type, c.now), c.sprite);
}

TEST_F(TopLevelsDlgTest, SceneNamesByLanguage) {
    EXPECT_EQ(TopLevelsDlg::SceneName(0, true), "1.DENSE FORESTS");
    // Each scene carries its own number.
    EXPECT_EQ(TopLevelsDlg::SceneName(3, true), "4.WILD DESERT");
    EXPECT_EQ(TopLevelsDlg::SceneName(2, false), "3.迷你办公");
    // An index that has no name yields an empty string rather than a numbered title.
    EXPECT_EQ(TopLevelsDlg::SceneName(4, false), "");
}

TEST_F(TopLevelsDlgTest, FadeHidesAfterTheTutorialAndOnlyClearsDuringIt) {
    // At tutorial step 2 the banner turns transparent immediately and stays open. The 90 frames
    // outlast the requested second, so a delayed hide would show up here.
    AppData::instance().teaching = 2;
    banner->Alpha(0, 1, false);
    EXPECT_EQ(banner->canvasGroup->alpha(), 0.0f);
    world.Run(90);
    EXPECT_TRUE(IsShown<TopLevelsDlg>());

    // Showing again makes it visible; after the tutorial the fade ends hidden, in real time.
    AppData::instance().teaching = 4;
    ui->HideDlg<TopLevelsDlg>();
    ui->ShowDlg<TopLevelsDlg>();
    EXPECT_EQ(banner->canvasGroup->alpha(), 1.0f);
    // Slows game time to a tenth, which separates a fade run on real time from one run on scaled
    // time.
    world.clock().SetTimeScale(0.1f);
    banner->Alpha(0, 1, false);
    world.Run(30);
    // Half a real second in: game time alone would have moved it by a twentieth.
    EXPECT_LT(banner->canvasGroup->alpha(), 0.5f);
    // The 30 frames already run plus up to 40 more cover the one-second fade; on scaled time it
    // would need about 600.
    EXPECT_TRUE(RunUntil([this] { return !IsShown<TopLevelsDlg>(); }, 40));
    world.clock().SetTimeScale(1.0f);

    // With _show the banner stays up at its new transparency.
    ui->ShowDlg<TopLevelsDlg>();
    // The fade lasts 0.2 seconds, about 12 frames, so 20 frames are enough for it to settle at
    // 0.4.
    banner->Alpha(0.4f, 0.2f, true);
    world.Run(20);
    EXPECT_TRUE(IsShown<TopLevelsDlg>());
    EXPECT_NEAR(banner->canvasGroup->alpha(), 0.4f, 1e-3f);
}

TEST_F(TopLevelsDlgTest, PlayBeginningFadesTheBannerOut) {
    banner->Init(false);
    // Starting the run from the HUD is enough to dismiss the banner; the test does not call Alpha
    // itself.
    hud->StartGame();
    EXPECT_TRUE(RunUntil([this] { return !IsShown<TopLevelsDlg>(); }, 90));
}

}  // namespace
