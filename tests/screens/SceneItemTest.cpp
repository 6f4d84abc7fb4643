// SPDX-License-Identifier: MIT
#include "screens/SceneItem.h"

#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "run/RunDlg.h"
#include "screens/LvItme.h"
#include "screens/MainLayer.h"
#include "screens/RunScreenFixture.h"
#include "screens/TopLevelsDlg.h"

namespace {

// Covers the scene cards of the home screen, first the plain rules that turn the win counts in
// AppData into progress text, next level and lock state, then the cards themselves through clicks
// in a running world. The screen tests edit the global record and call ShowHome, which makes the
// cards read it again. An unlock plays over many world steps, so its test steps until a condition
// holds instead of checking at once. Level ids run through the scenes in order, sixty to a scene
// in a usual record, so scene 1 begins at 61.
TEST(SceneItemRules, ProgressAndTheLevelACardStarts) {
    struct Case {
        int scene;
        std::vector<int> won;
        const char* progress;
        // Counted from 1 over all scenes: the levels of the earlier scenes, plus the wins in this
        // one, plus 1, but at most the scene's last level. Scene 1 with 75 wins therefore gives
        // 120 and not 136, and -3 wins count as none.
        int lvId;
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0}, "0/60", 1},        // a new record starts level 1
        {0, {60, 0, 0, 0}, "60/60", 60},     // a completed scene replays its last level
        {1, {60, 5, 0, 0}, "5/60", 66},      // 1 + 60 + 5
        {2, {60, 60, 59, 0}, "59/60", 180},  // the last level of the office
        {3, {60, 60, 60, 0}, "0/60", 181},
        {1, {60, 75, 0, 0}, "60/60", 120},  // more won than there are (a damaged record) stays in the scene
        {0, {-3, 0, 0, 0}, "0/60", 1},
    };
    for (const Case& c : cases) {
        AppData data = AppData::CreateFresh();
        data.scenesLevelOK = c.won;
        EXPECT_EQ(SceneItem::Progress(data, c.scene), c.progress) << c.scene;
        EXPECT_EQ(SceneItem::NextLevel(data, c.scene), c.lvId) << c.scene << " " << c.progress;
    }
}

// A total that is not in the record counts as 60 and a win count that is not there as 0. With only
// scene 0 stored, at 40 levels, scene 2 starts at 101. Index 9 is past the four scenes and gets
// false instead of a read beyond the vector.
TEST(SceneItemRules, AShortRecordReadsAsSixtyLevelsPerScene) {
    AppData data = AppData::CreateFresh();
    data.scenesLevelAll = {40};
    data.scenesLevelOK = {};
    EXPECT_EQ(SceneItem::Progress(data, 2), "0/60");
    EXPECT_EQ(SceneItem::NextLevel(data, 2), 1 + 40 + 60);
    EXPECT_FALSE(SceneItem::IsOpen(data, 2));
    EXPECT_FALSE(SceneItem::IsUnlockDue(data, 9));
}

class SceneItemTest : public game::testing::RunScreenFixture {
protected:
    void SetUp() override {
        RunScreenFixture::SetUp();
        home = MainLayer::instance();
        // A fatal failure in SetUp keeps the test body from running, so card() can index 0 to 3
        // without a check of its own.
        ASSERT_NE(home, nullptr);
        ASSERT_EQ(home->sceneItemList.size(), 4u);
    }
    // Hides the layer before showing it, so that the cards refresh from a record the test has just
    // changed.
    void ShowHome() {
        ui->HideLayer("MainLayer");
        ui->ShowLayer("MainLayer");
    }
    SceneItem& card(int i) { return *home->sceneItemList[static_cast<std::size_t>(i)]; }
    bool Locked(int i) { return Shown(&card(i).lockAnim->gameObject()); }
    MainLayer* home = nullptr;
};

TEST_F(SceneItemTest, ANewRecordOpensOnlyTheForest) {
    ASSERT_TRUE(Shown(&home->gameObject()));
    EXPECT_TRUE(Shown(card(0).playBtn));
    EXPECT_FALSE(Locked(0));
    EXPECT_EQ(card(0).leveNum->text(), "0/60");
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(Shown(&card(i).gameObject())) << i;
        EXPECT_TRUE(Locked(i)) << i;
        EXPECT_FALSE(Shown(card(i).playBtn)) << i;
    }
    EXPECT_FALSE(home->unLockSceneIng);
}

TEST_F(SceneItemTest, TheLockCoverTellsTheSceneIsNotOpen) {
    // The button names carry the card's index, so LockBtn2 lies on card 2, whose scene is still
    // locked.
    Click(card(2).gameObject(), "LockBtn2");
    const BaseDlg* tip = ui->GetDlg("TipDlg", Enums::DlgId::TipDlg, true);
    ASSERT_NE(tip, nullptr);
    // It says what opens it: the scene before, cleared.
    EXPECT_EQ(tip->_param.value("_text", ""), "通关「雪夜圣诞」全部60关后解锁");
    // A tip leaves by itself.
    EXPECT_TRUE(RunUntil([&] { return !ui->GetDlg("TipDlg", Enums::DlgId::TipDlg, true); }, 200));
    // The refused click must not pick a level of the locked scene.
    EXPECT_EQ(AppData::instance().lv_Id, 1);
}

TEST_F(SceneItemTest, ACompletedForestUnlocksTheSnowOnTheNextRefresh) {
    AppData& data = AppData::instance();
    // Sixty wins of sixty make the unlock of scene 1 due. ShowHome starts it, and unLockSceneIng
    // stays true for as long as it plays.
    data.scenesLevelOK = {60, 0, 0, 0};
    data.lv_Id = 60;
    std::vector<std::string> logs;
    const int listener =
        engine::AddLogListener([&](engine::LogLevel, const std::string& line) { logs.push_back(line); });
    ShowHome();
    EXPECT_EQ(card(0).leveNum->text(), "60/60");
    EXPECT_TRUE(home->unLockSceneIng);
    EXPECT_TRUE(card(1).lockAnim->IsPlaying("LockAnim2"));
    EXPECT_TRUE(Locked(2)) << "the office waits for the snow";

    // The forest card is refused while the unlock plays.
    Click(card(0).gameObject(), "PlayBtn0");
    EXPECT_FALSE(IsShown<RunDlg>());
    EXPECT_NE(std::find(logs.begin(), logs.end(), "正在播放解锁动画.."), logs.end());
    // The listener writes to the local logs by reference, so it has to go before the test returns,
    // and before the ASSERT below that could leave early.
    engine::RemoveLogListener(listener);

    ASSERT_TRUE(RunUntil([&] { return !home->unLockSceneIng; }, 200));
    EXPECT_TRUE(data.unLockScenesBool[1]);
    // The end of the unlock also moves the saved level from 60, the last of the forest, to 61, the
    // first of the snow.
    EXPECT_EQ(data.lv_Id, 61);
    EXPECT_FALSE(Locked(1));
    EXPECT_TRUE(Shown(card(1).playBtn));
    EXPECT_TRUE(Shown(card(1).unLockEff));

    // Unlocked, it stays open on later refreshes without playing again.
    ShowHome();
    EXPECT_FALSE(home->unLockSceneIng);
    EXPECT_TRUE(Shown(card(1).playBtn));
}

TEST_F(SceneItemTest, ACardStartsItsNextLevelWithTheSceneMap) {
    AppData& data = AppData::instance();
    data.scenesLevelOK = {60, 5, 0, 0};
    // Scene 1 is marked open already, so no unlock starts on the refresh and the card takes the
    // click at once.
    data.unLockScenesBool = {true, true, false, false};
    data.snowBoss = {10, 20};
    ShowHome();
    ClearSounds();
    Click(card(1).gameObject(), "PlayBtn1");
    EXPECT_EQ(data.lv_Id, 66);
    EXPECT_TRUE(data.firstGame);
    EXPECT_NE(std::find(calls.begin(), calls.end(), R"(6 event_7 {"event_7":"1"})"), calls.end());
    EXPECT_TRUE(IsShown<RunDlg>());
    EXPECT_FALSE(Shown(&home->gameObject()));
    EXPECT_GT(PlayCount(Enums::SoundId::UIBtn), 0);
    TopLevelsDlg* banner = TopLevelsDlg::instance();
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(banner->lvItmeList.size(), 60u);
    // snowBoss holds level numbers counted from 1 within the scene, while the list counts from 0:
    // levels 10 and 20 are entries 9 and 19.
    EXPECT_EQ(banner->lvItmeList[9]->lvItmeType, Enums::LvItmeType::Boss);
    EXPECT_EQ(banner->lvItmeList[19]->lvItmeType, Enums::LvItmeType::Boss);
    EXPECT_EQ(banner->lvItmeList[5]->lvItmeType, Enums::LvItmeType::Natural);

    // The first start of the game is reported once.
    world.Run(30);
    calls.clear();
    ui->HideDlg<RunDlg>();
    ShowHome();
    Click(card(0).gameObject(), "PlayBtn0");
    EXPECT_EQ(data.lv_Id, 60);
    // With position 0, rfind only looks at the start of the string, so this says that the last
    // call does not begin with the "6 " of the event_7 report above.
    EXPECT_TRUE(calls.empty() || calls.back().rfind("6 ", 0) != 0);
}

TEST_F(SceneItemTest, TheStartButtonPlaysTheSavedLevel) {
    AppData& data = AppData::instance();
    data.unLockScenesBool = {true, true, false, false};
    data.lv_Id = 70;
    ShowHome();
    // The start button takes lv_Id as it is saved. A card would work out the level from the win
    // counts instead.
    Click(home->gameObject(), "StarBtn");
    EXPECT_EQ(data.lv_Id, 70);
    EXPECT_TRUE(IsShown<RunDlg>());
    EXPECT_FALSE(Shown(&home->gameObject()));
}

}  // namespace
