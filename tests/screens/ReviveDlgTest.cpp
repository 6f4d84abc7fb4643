// SPDX-License-Identifier: MIT
#include "screens/ReviveDlg.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/EnemyPool.h"
#include "run/RunCountDown.h"
#include "run/RunDlg.h"
#include "run/StepsCountDown.h"
#include "screens/ResultDlg.h"
#include "screens/RunScreenFixture.h"

namespace {

class ReviveDlgTest : public game::testing::RunScreenFixture {
protected:
    void SetUp() override {
        RunScreenFixture::SetUp();
        // Hud() comes first because LoseAttempt() dereferences RunDlg::instance(). With 3 targets
        // and 1 killed, two are left, so the attempt is not won.
        Hud();
        scenes->allTime = 45;
        scenes->steps = 12;
        scenes->allKillEnemyNum = 3;
        scenes->killEnemyNum = 1;
        LoseAttempt();
    }
    // An attempt lost with targets left: the hero fell, the limit ran low.
    void LoseAttempt() {
        hero->dieBool = hero->gameOver = true;
        hero->bloodVolume = 0.0f;
        SetPlay(false);
        RunDlg& hud = *RunDlg::instance();
        // Both limits are set low, 2 of 45 seconds and 1 of 12 steps, so a test can tell a limit
        // that starts over from one left alone.
        hud.runCountDown->allTime2 = 2.0f;
        hud.runCountDown->goTimeBool = false;
        hud.stepsCountDown->steps = 1.0f;
    }
    // The hero stands again with full health and the attempt goes on.
    void ExpectReborn() {
        EXPECT_FALSE(hero->dieBool);
        EXPECT_FALSE(hero->gameOver);
        EXPECT_FLOAT_EQ(hero->bloodVolume, hero->maxbloodVolume);
        EXPECT_FALSE(hero->winSeen());
        EXPECT_TRUE(PlayLive());
    }
    ReviveDlg* Open() {
        ReviveDlg* dlg = ui->ShowDlg<ReviveDlg>();
        EXPECT_NE(dlg, nullptr);
        // Showing reports the offer itself; clearing drops that entry, so tests see only what is
        // reported afterwards.
        calls.clear();
        return dlg;
    }
};

TEST_F(ReviveDlgTest, CountdownOfNineTicksThenTheResult) {
    ReviveDlg* dlg = Open();
    EXPECT_EQ(dlg->countDownText->text(), "9");
    EXPECT_TRUE(Shown(dlg->quickenBtn));
    EXPECT_FALSE(Shown(dlg->stepsObj));
    // One tick is 60 frames: eight of them take 9 down to 1.
    world.Run(8 * 60);
    EXPECT_EQ(dlg->allTime2, 1);
    EXPECT_EQ(dlg->countDownText->text(), "1");
    EXPECT_FALSE(IsShown<ResultDlg>());
    world.Run(60);  // the ninth tick
    EXPECT_EQ(dlg->allTime2, 0);
    // Both buttons go dead at zero, so a late press cannot compete with the result that is on its
    // way.
    EXPECT_FALSE(dlg->reviveBtn->interactable());
    EXPECT_FALSE(dlg->closeBtn->interactable());
    ASSERT_TRUE(RunUntil([this] { return IsShown<ResultDlg>(); }));
    EXPECT_FALSE(IsShown<ReviveDlg>());
    EXPECT_TRUE(hero->dieBool);
}

TEST_F(ReviveDlgTest, AVideoOnScreenHoldsTheCountAndADeclinedOneChangesNothing) {
    ReviveDlg* dlg = Open();
    // Four ticks leave 5, and the extra 30 frames are half of the fifth tick.
    world.Run(4 * 60 + 30);
    EXPECT_EQ(dlg->allTime2, 5);
    VideoOutcome(true, 20.0f);
    Click(dlg->gameObject(), "ReviveBtn");
    // 600 frames are 10 seconds, half of the 20-second video, so it is still on screen and the
    // count has to stand still.
    world.Run(600);
    EXPECT_EQ(dlg->allTime2, 5);
    // The player closes the video early.
    ASSERT_TRUE(Ads().videoShowing());
    Click(*Ads().overlay(), std::string(engine::AdSdkStandIn::kCloseButton));
    EXPECT_TRUE(dlg->reviveBtn->interactable());
    // 30 frames before the video and 30 after it make a full tick, so the hold neither drops nor
    // restarts the part already run.
    world.Run(30);  // the held half tick completes
    EXPECT_EQ(dlg->allTime2, 4);
    EXPECT_EQ(calls, (std::vector<std::string>{R"(5 Revive {"Revive":"clickRevive"})"}));
}

TEST_F(ReviveDlgTest, WatchedVideoRevivesWithTheFullLimitOnce) {
    RunDlg& hud = *RunDlg::instance();
    for (const Enums::GameType type : {Enums::GameType::time, Enums::GameType::steps}) {
        LoseAttempt();
        scenes->gameType = type;
        ReviveDlg* dlg = Open();
        Click(dlg->gameObject(), "ReviveBtn");
        ASSERT_TRUE(FinishVideo());
        EXPECT_FALSE(dlg->reviveBtn->interactable());
        // A press of decline after the choice cannot add a second outcome.
        Click(dlg->gameObject(), "CloseBtn");
        ASSERT_TRUE(RunUntil([this] { return !IsShown<ReviveDlg>(); }));
        // 700 frames are longer than the whole count of 9 * 60 = 540, so a countdown left running
        // would have brought up the result.
        world.Run(700);
        EXPECT_FALSE(IsShown<ResultDlg>());
        EXPECT_EQ(calls, (std::vector<std::string>{R"(5 Revive {"Revive":"clickRevive"})"}));
        ExpectReborn();
        // The limit of this kind starts over and runs.
        if (type == Enums::GameType::time) {
            // The limit has been running during those 700 frames: 45 - 700 / 60 is about 33, hence
            // the check against 30 and not 45.
            EXPECT_GT(hud.runCountDown->allTime2, 30.0f);
            EXPECT_TRUE(hud.runCountDown->goTimeBool);
        } else {
            EXPECT_FLOAT_EQ(hud.stepsCountDown->steps, 12.0f);
        }
    }
    EXPECT_EQ(videos, (std::vector<game::AdPlacement>{game::AdPlacement::Revive, game::AdPlacement::Revive}));
}

TEST_F(ReviveDlgTest, StepLevelsOfferTheAllowanceWithoutCountdown) {
    scenes->gameType = Enums::GameType::steps;
    scenes->steps = 15;
    ReviveDlg* dlg = Open();
    EXPECT_FALSE(dlg->goTimeBool);
    EXPECT_FALSE(Shown(dlg->quickenBtn));
    EXPECT_TRUE(Shown(dlg->stepsObj));
    EXPECT_EQ(dlg->stepsText->text(), "+15");
    // 1200 frames would be 20 ticks, more than twice the count, yet it stays at 9 in a step level.
    world.Run(1200);
    EXPECT_TRUE(IsShown<ReviveDlg>());
    EXPECT_EQ(dlg->allTime2, 9);
    // Declining leads to the result.
    Click(dlg->gameObject(), "CloseBtn");
    ASSERT_TRUE(RunUntil([this] { return IsShown<ResultDlg>(); }));
}

TEST_F(ReviveDlgTest, RevivingInTheTutorialKeepsTheLimitAsItIs) {
    AppData::instance().teachingBool = false;
    const RunCountDown& limit = *RunDlg::instance()->runCountDown;
    Click(Open()->gameObject(), "ReviveBtn");
    ASSERT_TRUE(RunUntil([this] { return !IsShown<ReviveDlg>(); }));
    EXPECT_EQ(calls, (std::vector<std::string>{R"(5 Revive {"Revive":"clickRevive"})"}));
    ExpectReborn();
    // The 2 seconds are neither refilled nor set running, unlike after a watched video outside the
    // tutorial.
    EXPECT_FLOAT_EQ(limit.allTime2, 2.0f);
    EXPECT_FALSE(limit.goTimeBool);
}

TEST_F(ReviveDlgTest, QuickenTakesOneTickPerPress) {
    ReviveDlg* dlg = Open();
    world.Run(30);
    for (int press = 0; press < 3; ++press) Click(dlg->gameObject(), "QuickenBtn");
    EXPECT_EQ(dlg->allTime2, 6);
    // The press restarts the tick, so the next one falls a full second later.
    world.Run(59);
    // The 30 frames run before the presses do not count: had they been kept, a tick would have
    // fallen within these 59.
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
    // 3 + 5 presses sounded; the one past zero made no sound.
    EXPECT_EQ(PlayCount(Enums::SoundId::UIBtn), 8);
}

TEST_F(ReviveDlgTest, ShowingReportsTheOffer) {
    calls.clear();
    // The dialog is shown without Open(), which would clear this entry.
    ui->ShowDlg<ReviveDlg>();
    EXPECT_EQ(calls, std::vector<std::string>{R"(5 Revive {"Revive":"showRevive"})"});
}

}  // namespace
