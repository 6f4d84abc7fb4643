// SPDX-License-Identifier: MIT
#include "screens/ReviveDlg.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "run/RunDlg.h"
#include "screens/ResultDlg.h"
#include "screens/RunScreenHooksFixture.h"

namespace {

class ReviveDlgTest : public game::testing::RunScreenFixture {
protected:
    void SetUp() override {
        RunScreenFixture::SetUp();
        ui->ShowDlg<RunDlg>();
    }
    ReviveDlg* Open() {
        ReviveDlg* dlg = ui->ShowDlg<ReviveDlg>();
        EXPECT_NE(dlg, nullptr);
        calls.clear();
        return dlg;
    }
    bool Called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

TEST_F(ReviveDlgTest, CountdownOfNineTicksThenTheResult) {
    ReviveDlg* dlg = Open();
    EXPECT_EQ(dlg->countDownText->text(), "9");
    EXPECT_TRUE(Shown(dlg->quickenBtn));
    EXPECT_FALSE(Shown(dlg->stepsObj));
    world.Run(8 * 60);
    EXPECT_EQ(dlg->allTime2, 1);
    EXPECT_EQ(dlg->countDownText->text(), "1");
    EXPECT_FALSE(IsShown<ResultDlg>());
    world.Run(60);  // the ninth tick
    EXPECT_EQ(dlg->allTime2, 0);
    EXPECT_FALSE(dlg->reviveBtn->interactable());
    EXPECT_FALSE(dlg->closeBtn->interactable());
    ASSERT_TRUE(RunUntil([this] { return IsShown<ResultDlg>(); }));
    EXPECT_FALSE(IsShown<ReviveDlg>());
    EXPECT_FALSE(Called("BeReborn"));
}

TEST_F(ReviveDlgTest, AVideoOnScreenHoldsTheCountAndADeclinedOneChangesNothing) {
    ReviveDlg* dlg = Open();
    world.Run(4 * 60 + 30);
    EXPECT_EQ(dlg->allTime2, 5);
    videoPlaying = true;
    world.Run(600);
    EXPECT_EQ(dlg->allTime2, 5);
    videoPlaying = false;
    videoWatched = false;
    Click(dlg->gameObject(), "ReviveBtn");
    EXPECT_TRUE(dlg->reviveBtn->interactable());
    world.Run(30);  // the held half tick completes
    EXPECT_EQ(dlg->allTime2, 4);
    EXPECT_EQ(calls, (std::vector<std::string>{R"(5 Revive {"Revive":"clickRevive"})"}));
}

TEST_F(ReviveDlgTest, WatchedVideoRevivesWithTheFullLimitOnce) {
    struct Case {
        Enums::GameType type;
        const char* restart;
    };
    for (const Case c :
         {Case{Enums::GameType::time, "RunCountDown.Init:1"}, Case{Enums::GameType::steps, "StepsCountDown.Init:1"}}) {
        gameType = c.type;
        flag(Flag::gameStart) = false;
        aiMove = false;
        ReviveDlg* dlg = Open();
        Click(dlg->gameObject(), "ReviveBtn");
        EXPECT_FALSE(dlg->reviveBtn->interactable());
        // A press of decline after the choice cannot add a second outcome.
        Click(dlg->gameObject(), "CloseBtn");
        ASSERT_TRUE(RunUntil([this] { return !IsShown<ReviveDlg>(); }));
        world.Run(700);
        EXPECT_FALSE(IsShown<ResultDlg>());
        EXPECT_EQ(calls, (std::vector<std::string>{R"(5 Revive {"Revive":"clickRevive"})", c.restart, "BeReborn",
                                                   "TestGameOver"}));
        EXPECT_TRUE(flag(Flag::gameStart));
        EXPECT_TRUE(aiMove);
    }
    EXPECT_EQ(videos, (std::vector<Hooks::Video>{Hooks::Video::Revive, Hooks::Video::Revive}));
}

TEST_F(ReviveDlgTest, StepLevelsOfferTheAllowanceWithoutCountdown) {
    gameType = Enums::GameType::steps;
    steps = 15;
    ReviveDlg* dlg = Open();
    EXPECT_FALSE(dlg->goTimeBool);
    EXPECT_FALSE(Shown(dlg->quickenBtn));
    EXPECT_TRUE(Shown(dlg->stepsObj));
    EXPECT_EQ(dlg->stepsText->text(), "+15");
    world.Run(1200);
    EXPECT_TRUE(IsShown<ReviveDlg>());
    EXPECT_EQ(dlg->allTime2, 9);
    // Declining leads to the result.
    Click(dlg->gameObject(), "CloseBtn");
    ASSERT_TRUE(RunUntil([this] { return IsShown<ResultDlg>(); }));
}

TEST_F(ReviveDlgTest, RevivingInTheTutorialKeepsTheLimitAsItIs) {
    AppData::instance().teachingBool = false;
    Click(Open()->gameObject(), "ReviveBtn");
    ASSERT_TRUE(RunUntil([this] { return !IsShown<ReviveDlg>(); }));
    EXPECT_EQ(calls, (std::vector<std::string>{R"(5 Revive {"Revive":"clickRevive"})", "BeReborn", "TestGameOver"}));
}

TEST_F(ReviveDlgTest, QuickenTakesOneTickPerPress) {
    ReviveDlg* dlg = Open();
    world.Run(30);
    for (int press = 0; press < 3; ++press) Click(dlg->gameObject(), "QuickenBtn");
    EXPECT_EQ(dlg->allTime2, 6);
    // The press restarts the tick, so the next one falls a full second later.
    world.Run(59);
    EXPECT_EQ(dlg->allTime2, 6);
    world.Step();
    EXPECT_EQ(dlg->allTime2, 5);
    for (int press = 0; press < 5; ++press) Click(dlg->gameObject(), "QuickenBtn");
    EXPECT_EQ(dlg->allTime2, 0);
    EXPECT_FALSE(dlg->closeBtn->interactable());
    ASSERT_TRUE(RunUntil([this] { return IsShown<ResultDlg>(); }));
    // Presses past zero or while a video plays do nothing.
    Click(dlg->gameObject(), "QuickenBtn");
    EXPECT_EQ(dlg->allTime2, 0);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), Enums::SoundId::UIBtn), 8);
}

TEST_F(ReviveDlgTest, ShowingReportsTheOffer) {
    Hooks::instance().doStatisticsEvent = [this](const std::string& id, const std::string& name,
                                                 const std::string& json) { calls.push_back(id + name + json); };
    ui->ShowDlg<ReviveDlg>();
    EXPECT_EQ(calls, std::vector<std::string>{R"(5Revive{"Revive":"showRevive"})"});
}

}  // namespace
