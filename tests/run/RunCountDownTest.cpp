// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "RunFlowFixture.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/RunCountDown.h"
#include "run/StepsCountDown.h"

namespace runflow_test {
namespace {

using Kind = Enums::AiEnemyId;

// A built level of one board with a limit under the run dialog, the ready panel gone and
// the counter shown and started.
class CounterTest : public RunFlowTest {
protected:
    // A positive allTime selects the time counter, anything else the move counter. The layout and
    // table rows are written before scenes->Init() builds the level from them, and the row key "1"
    // matches lv_Id. The single target means that one kill clears the board.
    void Start(int allTime, int steps) {
        Target(Layout(1, "Lv_1"), Kind::banzi, {0, 0, 3});
        EnemyRow("1");
        LimitRow("1", allTime, steps);
        data().lv_Id = 1;
        hud = &ShowHud();
        scenes->Init();
        ui->HideDlg("ReadyDlg");
        time = hud->runCountDown;
        moves = hud->stepsCountDown;
        if (allTime > 0) {
            time->gameObject().SetActive(true);
            time->Init(true);
        } else {
            moves->gameObject().SetActive(true);
            moves->Init(true, false);
        }
        // Set last, once the counter is ready, so the run starts with its full limit.
        hero->gameStart = true;
    }
    std::string TimeText() const { return time->countDownText.Get()->text(); }
    std::string MovesText() const { return moves->countDownText.Get()->text(); }
    bool RedWarning() const { return hud->redWarning->gameObject().activeSelf(); }
    RunDlg* hud = nullptr;
    RunCountDown* time = nullptr;
    StepsCountDown* moves = nullptr;
};

TEST_F(CounterTest, ThirtySecondsWarnTickAndEndTheRun) {
    Start(30, 0);
    EXPECT_EQ(TimeText(), "30s");
    EXPECT_FLOAT_EQ(time->countDownImg.Get()->fillAmount(), 1.0f);
    // 20 seconds at 60 steps each leave 10 on the display. The "Big" animation already runs, but
    // no tick has sounded.
    Step(20 * 60);
    EXPECT_EQ(TimeText(), "10s");
    EXPECT_EQ(time->lastAnim(), "Big");
    EXPECT_EQ(time->ticks(), 0);
    // One tick falls on each second from 9 down to 1, nine in all.
    Step(9 * 60);
    EXPECT_EQ(TimeText(), "1s");
    EXPECT_EQ(time->ticks(), 9);
    EXPECT_TRUE(RedWarning());
    EXPECT_FALSE(hero->dieBool);
    // The last second adds the tenth tick, and reaching zero kills the hero and takes the warning
    // down.
    Step(60);
    EXPECT_EQ(TimeText(), "0s");
    EXPECT_EQ(time->ticks(), 10);
    EXPECT_TRUE(hero->dieBool);
    EXPECT_FALSE(time->goTimeBool);
    EXPECT_EQ(time->lastAnim(), "Idle");
    EXPECT_TRUE(time->timeOverImg.Get()->gameObject().activeSelf());
    EXPECT_FALSE(RedWarning());
    EXPECT_NEAR(time->countDownImg.Get()->fillAmount(), 0.0f, 1e-5f);
}

TEST_F(CounterTest, TimeHaltsAtTheLastKillAndWhilePaused) {
    Start(30, 0);
    Step(60 * 5);
    hero->stopBool = true;
    // Ten seconds pass while paused; had they counted, the display would show 15s.
    Step(600);
    EXPECT_EQ(TimeText(), "25s");
    hero->stopBool = false;
    // This kills the only target. The 40 seconds that follow are more than the 25 left, so a clock
    // still running would kill the hero.
    scenes->AddKillEnemy();
    Step(60 * 40);
    EXPECT_EQ(TimeText(), "25s");
    EXPECT_FALSE(hero->dieBool);
}

TEST_F(CounterTest, ReviveGivesTheWholeTimeAgain) {
    Start(30, 0);
    Step(60 * 30);
    ASSERT_TRUE(hero->dieBool);
    // The test clears the death flag itself, because only the counter's part of a revive is under
    // test.
    hero->dieBool = false;
    time->Init(true);
    EXPECT_EQ(TimeText(), "30s");
    EXPECT_FALSE(time->timeOverImg.Get()->gameObject().activeSelf());
    Step(60);
    EXPECT_EQ(TimeText(), "29s");
}

TEST_F(CounterTest, MovesWarnFromFiveAndTickOncePerMove) {
    Start(0, 6);
    EXPECT_EQ(MovesText(), "6");
    // Six moves are still above the warning limit of five, however many frames pass.
    Step(30);
    EXPECT_FALSE(moves->changeBool);
    EXPECT_FALSE(RedWarning());
    moves->ReduceSteps();
    Step();
    EXPECT_EQ(moves->lastAnim(), "Big");
    EXPECT_TRUE(moves->changeBool);
    Step(30);
    // The tick sounds once on entering the warning, not in every frame of it.
    EXPECT_EQ(moves->ticks(), 1);
    // Each of the moves 4, 3, 2 and 1 adds one tick to the one sounded at 5, which makes five.
    for (int left = 4; left >= 1; --left) {
        moves->ReduceSteps();
        Step(20);
        EXPECT_EQ(MovesText(), std::to_string(left));
    }
    EXPECT_EQ(moves->ticks(), 5);
    EXPECT_FALSE(hero->dieBool);
    // The last move kills without a tick of its own, and the death shows after the next step.
    moves->ReduceSteps();
    Step();
    EXPECT_EQ(MovesText(), "0");
    EXPECT_TRUE(hero->dieBool);
    EXPECT_EQ(moves->lastAnim(), "Idle");
}

TEST_F(CounterTest, MovesFallSilentOnceTheBoardIsClear) {
    Start(0, 6);
    // Goes down to 5 first, so the warning is already active when the board is cleared.
    moves->ReduceSteps();
    Step(2);
    const int ticks = moves->ticks();
    scenes->AddKillEnemy();
    // Six reductions from 5 are one more than remain, so this also tries to push the count below
    // zero.
    for (int i = 0; i < 6; ++i) {
        moves->ReduceSteps();
        Step(30);
    }
    EXPECT_EQ(moves->ticks(), ticks);
    EXPECT_FALSE(hero->dieBool);
    EXPECT_EQ(MovesText(), "0");
    EXPECT_EQ(moves->steps, 0.0f);  // never below zero
}

TEST_F(CounterTest, ReviveRestoresEveryMove) {
    Start(0, 6);
    // The moves are spent without a frame between them; the single step afterwards is enough for
    // the counter to notice zero.
    for (int i = 0; i < 6; ++i) moves->ReduceSteps();
    Step();
    ASSERT_TRUE(hero->dieBool);
    hero->dieBool = false;
    // The second argument is true here and false at the start of a run. The count returns to 6,
    // above the limit, so the next step must leave the warning off.
    moves->Init(true, true);
    Step();
    EXPECT_EQ(MovesText(), "6");
    EXPECT_FALSE(moves->changeBool);
    EXPECT_FALSE(hero->dieBool);
}

}  // namespace
}  // namespace runflow_test
