// SPDX-License-Identifier: MIT
#include "screens/StopDlg.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/RunDlg.h"
#include "screens/ResultDlg.h"
#include "screens/RunScreenFixture.h"
#include "screens/StopItem.h"

namespace {

// Checks the pause dialog: its ad requests, resuming, giving up, and the skill grades it lists.
// SetUp opens the run HUD, and Pause goes through its button, so the hero is halted as in play.
// Closing takes steps, and the hero runs again only once the dialog is gone, so the tests wait for
// that before they look. The grade tests set hero fields or call ChangeBG directly and compare
// grade, sprite and letter.
class StopDlgTest : public game::testing::RunScreenFixture {
protected:
    void SetUp() override {
        RunScreenFixture::SetUp();
        hud = ui->ShowDlg<RunDlg>();
    }
    // Pauses through the HUD's button, as the player does.
    StopDlg* Pause() {
        Click(hud->gameObject(), "StopBtn");
        return ui->GetDlg<StopDlg>(Enums::DlgId::StopDlg, true);
    }
    RunDlg* hud = nullptr;
};

TEST_F(StopDlgTest, EverySecondPauseAsksForAnInterstitialWhenAllowed) {
    for (bool allowed : {true, false}) {
        AppData::instance().haveInterBool = allowed;
        // Both passes start from the same count, so the second pause is the one due for an ad in
        // each.
        AppData::instance().stopClickNum = 0;
        calls.clear();
        for (int pause = 1; pause <= 4; ++pause) {
            StopDlg* dlg = Pause();
            ASSERT_NE(dlg, nullptr);
            // The count runs 1, 0, 1, 0 over the four pauses, and an ad is asked for when it
            // returns to 0. That makes two requests when allowed; otherwise the count still runs
            // but nothing is asked for.
            EXPECT_EQ(AppData::instance().stopClickNum, pause % 2) << pause;
            Click(dlg->gameObject(), "CloseBtn");
            ASSERT_TRUE(RunUntil([this] { return !IsShown<StopDlg>(); }));
        }
        const std::vector<std::string> expected =
            allowed ? std::vector<std::string>{"ShowAd:INTERSTITIAL", "ShowAd:INTERSTITIAL"}
                    : std::vector<std::string>{};
        EXPECT_EQ(calls, expected) << allowed;
    }
}

TEST_F(StopDlgTest, ContinueResumesTheRun) {
    // The hero's camera above the interface drops below the dialog while it stands, and
    // comes back after.
    engine::GameObject& cameraObject = engine::GameObject::Create(world, "UiPlayerCamera");
    const engine::Camera& heroCamera = cameraObject.AddComponent<engine::Camera>();
    // The dialog reaches the camera through the hero, so this must be set before the pause.
    hero->uiPlayerCamera = &cameraObject;
    StopDlg* dlg = Pause();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(hero->stopBool);
    EXPECT_FLOAT_EQ(heroCamera.depth, 0.0f);
    Click(dlg->gameObject(), "CloseBtn");
    EXPECT_TRUE(hero->stopBool);  // still halted while the dialog leaves
    ASSERT_TRUE(RunUntil([this] { return !IsShown<StopDlg>(); }));
    EXPECT_FALSE(hero->stopBool);
    EXPECT_FLOAT_EQ(heroCamera.depth, 8.0f);
    EXPECT_TRUE(IsShown<RunDlg>());
}

TEST_F(StopDlgTest, GiveUpEndsTheRunAsAFailureWithAgain) {
    StopDlg* dlg = Pause();
    ASSERT_NE(dlg, nullptr);
    Click(dlg->gameObject(), "GiveUpBtn");
    EXPECT_FALSE(IsShown<RunDlg>());
    // The HUD is gone at the press, but the change of dialogs takes steps, so the wait covers both
    // the arrival of one and the leaving of the other.
    ASSERT_TRUE(RunUntil([this] { return IsShown<ResultDlg>() && !IsShown<StopDlg>(); }));
    auto* result = ui->GetDlg<ResultDlg>(Enums::DlgId::ResultDlg, true);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->showId, 1);
    EXPECT_TRUE(Shown(result->againBtn));
    EXPECT_FALSE(Shown(result->nextBtn));
    EXPECT_EQ(result->_param, (nlohmann::json{{"unlockScenes", false}}));
}

TEST_F(StopDlgTest, OtherNamesOnlyClick) {
    StopDlg* dlg = Pause();
    ASSERT_NE(dlg, nullptr);
    ClearSounds();
    // The handler goes by the object's name, so a new object with a name it does not act on is
    // enough here.
    dlg->BtnClick(engine::GameObject::Create(world, "Item0"));
    world.Run(30);
    EXPECT_TRUE(IsShown<StopDlg>());
    // Compares the whole list: one click sound and no other.
    EXPECT_EQ(Sounds(), std::vector<Enums::SoundId>{Enums::SoundId::UIBtn});
}

TEST_F(StopDlgTest, SkillGradesByThresholds) {
    // Thresholds of the skill table's first record: C 10, B 20, A 30, S 50.
    struct Case {
        float value;
        bool startC;
        // Differs from the expected grade except in the two rows that expect no change, so no
        // other row can pass by leaving the item alone.
        int start;
        int grade;
    };
    // Grades 0 to 3 are C, B, A and S. With startC, 10 is still C, 15 falls in B and 30 in A; 40
    // lies between A and S and keeps the grade it had, here 1. Without startC the highest
    // threshold reached counts: 20 gives B, 35 A and 60 S, while 5 reaches none and keeps 2.
    const Case cases[] = {
        {5, true, 2, 0},  {10, true, 2, 0}, {15, true, 0, 1},  {30, true, 0, 2},  {40, true, 1, 1},
        {50, true, 0, 3}, {5, false, 2, 2}, {20, false, 0, 1}, {35, false, 0, 2}, {60, false, 0, 3},
    };
    StopItem* item = Pause()->Items().at(0);
    ASSERT_FLOAT_EQ(item->skill_C, 10.0f);
    ASSERT_FLOAT_EQ(item->skill_S, 50.0f);
    for (const Case& c : cases) {
        item->bgId = c.start;
        item->ChangeBG(c.value, c.startC);
        EXPECT_EQ(item->bgId, c.grade) << c.value << " " << c.startC;
        EXPECT_EQ(item->bg->spriteName(), hud->bgSpriteList[static_cast<std::size_t>(c.grade)]);
        // The letters stand in the order of the grades, the same order as the HUD's background
        // sprites.
        EXPECT_EQ(item->gradeText->text(), std::string(1, "CBAS"[c.grade]));
    }
}

TEST_F(StopDlgTest, EachItemGradesItsOwnSkillWhenShown) {
    // The fields differ in scale: 0.25 and 0.15 become 25 and 15, a factor of 100, while 0.006
    // becomes 60, a factor of 10000. They are set before Pause because the items grade themselves
    // when shown.
    hero->ATK_UP = 0.25f;    // 25: A
    hero->skill_1 = 0.15f;   // 15: B
    hero->skill_6 = 0.006f;  // 60: S
    hero->skill_7 = 25;      // B
    const std::vector<StopItem*> items = Pause()->Items();
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[0]->bgId, 2);
    EXPECT_FLOAT_EQ(items[0]->num, 25.0f);
    EXPECT_EQ(items[1]->bgId, 1);
    EXPECT_EQ(items[6]->bgId, 3);
    // The value 25 is an A on item 0 but a B here, so the items do not share one grading.
    EXPECT_EQ(items[7]->bgId, 1);
    // The burst skill keeps the template's look.
    EXPECT_EQ(items[4]->bg->spriteName(), "circle");
    EXPECT_EQ(items[4]->gradeText->text(), "C");
}

}  // namespace
