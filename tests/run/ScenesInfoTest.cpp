// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>

#include "RunFlowFixture.h"
#include "enemies/AIEnemy.h"
#include "enemies/OtherItem.h"
#include "platform/time/Random.h"
#include "run/PathAgent.h"
#include "run/RunCountDown.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"
#include "screens/ReadyDlg.h"
#include "screens/TopLevelsDlg.h"

namespace runflow_test {
namespace {

using Kind = Enums::AiEnemyId;

// One row of the numbering table. Level numbers run on across themes at 60 per theme, while layout
// names restart in each: lvId 61 in theme 1 expects the layout Lv_1 but the enemy row 61, because
// 1*60+1 = 61.
struct NumberingCase {
    int lvId;
    int scenesId;
    int themeWon;            // scenesLevelOK[scenesId]
    const char* layoutName;  // expected layout
    const char* enemyKey;    // expected enemy row
    int allTime;             // from the row keyed by lv_Id
};

// RunFlowTest is already a gtest fixture, so the parameter comes in through WithParamInterface;
// deriving from TestWithParam as well would bring in a second testing::Test base.
class NumberingTest : public RunFlowTest, public ::testing::WithParamInterface<NumberingCase> {};

TEST_P(NumberingTest, PicksLayoutEnemyRowAndLimit) {
    const NumberingCase& c = GetParam();
    // Every layout and row exists; only the numbering decides which are taken.
    for (int theme = 0; theme < 2; ++theme)
        for (int lv : {1, 5, 60}) {
            // The same three layout names go under both themes, in containers 1 and 2, so a name
            // alone does not prove the right theme was used. The parent check below settles that.
            Target(Layout(theme + 1, "Lv_" + std::to_string(lv)), Kind::banzi, {0, 0, 3});
            EnemyRow(std::to_string(theme * 60 + lv));
        }
    // Each limit row carries its own id as its time, so the allTime read back tells which row was
    // taken: 65 can only come from row 65.
    for (int id : {1, 5, 60, 61, 65, 120}) LimitRow(std::to_string(id), id, 0);
    data().lv_Id = c.lvId;
    data().scenesLevelOK[static_cast<size_t>(c.scenesId)] = c.themeWon;
    scenes->scenesId = scenes->themeIndex = c.scenesId;
    scenes->Init();

    ASSERT_NE(scenes->lvObj, nullptr);
    EXPECT_EQ(scenes->lvObj->name(), c.layoutName);
    // Themes sit one child further on than their index, since container 0 holds the tutorial
    // layouts.
    EXPECT_EQ(scenes->lvObj->transform().parent(), levelsInfo->transform().GetChild(c.scenesId + 1));
    ASSERT_NE(scenes->enemyPropInfo, nullptr);
    EXPECT_EQ(scenes->enemyPropInfo->lv, c.enemyKey);
    EXPECT_EQ(scenes->allTime, c.allTime);
    EXPECT_EQ(scenes->scenesMax, c.themeWon >= 60);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Levels, NumberingTest,
    ::testing::Values(NumberingCase{1, 0, 0, "Lv_1", "1", 1}, NumberingCase{60, 0, 59, "Lv_60", "60", 60},
                      NumberingCase{61, 1, 0, "Lv_1", "61", 61}, NumberingCase{120, 1, 59, "Lv_60", "120", 120},
                      // A complete theme replays Lv_60 with the row k*60+60,
                      // its limit still from lv_Id.
                      NumberingCase{5, 0, 60, "Lv_60", "60", 5}, NumberingCase{65, 1, 60, "Lv_60", "120", 65}));

// The stage number picks the layout and its limit row, but the enemy key stays Lv_Test1 through
// all three stages. Limits of 10, 20 and 30 show which stage's row was read.
TEST_F(RunFlowTest, TutorialTakesItsStageLayoutUnderOneEnemyKey) {
    for (int i = 1; i <= 3; ++i) {
        Target(Layout(0, "Lv_Test" + std::to_string(i)), Kind::banzi, {0, 0, 3});
        LimitRow("Lv_Test" + std::to_string(i), 10 * i, 0);
    }
    // Only this one enemy row exists, so a lookup by the stage's own name would find nothing at
    // stages 2 and 3.
    EnemyRow("Lv_Test1");
    for (int stage = 1; stage <= 3; ++stage) {
        data().teaching = stage;
        scenes->Init();
        ASSERT_NE(scenes->lvObj, nullptr);
        EXPECT_EQ(scenes->lvObj->name(), "Lv_Test" + std::to_string(stage));
        EXPECT_EQ(scenes->lv_id_Name, "Lv_Test1");
        EXPECT_EQ(scenes->allTime, 10 * stage);
        ASSERT_NE(scenes->enemyPropInfo, nullptr);
        EXPECT_EQ(scenes->enemyPropInfo->lv, "Lv_Test1");
    }
}

// A positive allTime makes a timed level; zero and negative values make a step-limited one. The
// step count is loaded either way, as the 7 shows even for the timed cases.
TEST_F(RunFlowTest, LimitKindFollowsAllTime) {
    const struct {
        int allTime;
        Enums::GameType kind;
    } cases[] = {{0, Enums::GameType::steps},
                 {-3, Enums::GameType::steps},
                 {1, Enums::GameType::time},
                 {45, Enums::GameType::time}};
    Target(Layout(1, "Lv_1"), Kind::banzi, {0, 0, 3});
    EnemyRow("1");
    for (const auto& c : cases) {
        // Every pass reuses the key 1, so the old row has to go before a new one is added under
        // it.
        levels.infos.clear();
        LimitRow("1", c.allTime, 7);
        scenes->Init();
        EXPECT_EQ(scenes->gameType, c.kind) << c.allTime;
        EXPECT_EQ(scenes->steps, 7);
        // Calling this again after Init must give the same kind: it works the kind out from the
        // limit and does not toggle it.
        scenes->ChangeGameType();
        EXPECT_EQ(scenes->gameType, c.kind) << c.allTime;
    }
}

TEST_F(RunFlowTest, EveryPlaceholderButTheChestIsATarget) {
    engine::GameObject& lv = Layout(1, "Lv_1");
    Target(lv, Kind::banzi, {-1.5f, 0, 3});
    Target(lv, Kind::XiangZi, {0, 0, 3});
    Target(lv, Kind::Tong, {1.5f, 0, 3});
    Target(lv, Kind::aiEnemy0, {0, 0, 6}, true);
    // This extra child must be passed over: the kill total below stays at 3 and the id list at
    // four entries.
    engine::GameObject::Create(world, "NotAMarker", lv.transform().GetChild(1));
    EnemyPropItem board;
    board.enemyID = static_cast<int>(Kind::banzi);
    board.reward = 40;
    EnemyPropItem enemy;
    enemy.enemyID = static_cast<int>(Kind::aiEnemy0);
    enemy.hp = 120;
    enemy.atk = 9;
    EnemyRow("1", {board, enemy});
    LimitRow("1", 30, 0);
    scenes->Init();

    // Four placeholders are built but only three count as kills. Counting the chest would leave a
    // level that cannot be won by striking its targets alone.
    EXPECT_EQ(scenes->allKillEnemyNum, 3);
    EXPECT_EQ(scenes->aIEnemyIdList,
              (std::vector<int>{static_cast<int>(Kind::banzi), static_cast<int>(Kind::XiangZi),
                                static_cast<int>(Kind::Tong), static_cast<int>(Kind::aiEnemy0)}));
    // The enemy takes its entry.
    ASSERT_NE(scenes->aiEnemy, nullptr);
    const AIEnemy* e = scenes->aiEnemy->GetComponent<AIEnemy>();
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->allHp, 120.0f);
    EXPECT_EQ(e->enpcHealthBar.maxValue, 120);
    EXPECT_EQ(e->enemyPropItem.atk, 9);
    // The id is the placeholder's position in the whole list, chest included, so the fourth one
    // gets 3.
    EXPECT_EQ(e->enemyId, 3);
    // The board took its row's reward and its index; the barrel has no row entry and stays unpaid.
    std::vector<OtherItem*> props;
    for (auto& ref : EnemyPool::instance()->itemList)
        if (auto* p = dynamic_cast<OtherItem*>(ref.Get())) props.push_back(p);
    ASSERT_EQ(props.size(), 3u);
    EXPECT_EQ(props[0]->enemyPropItem.reward, 40);
    EXPECT_EQ(props[0]->enemyId, 0);
    EXPECT_EQ(props[2]->enemyPropItem.reward, 0);
    // The chest is left out of the kill total but is still spawned, at its placeholder's position.
    EXPECT_NEAR(glm::distance(props[1]->transform().position(), glm::vec3(0, 0, 3)), 0.0f, 1e-4f);
}

// Each pass leaves out exactly one of the three things a level needs; any single gap must log the
// error, stop play and lose the run.
TEST_F(RunFlowTest, MissingLevelDataEndsTheRunAsAFailure) {
    const struct {
        const char* what;
        bool layout, limitRow, enemyRow;
    } cases[] = {
        {"no layout", false, true, true}, {"no limit row", true, false, true}, {"no enemy row", true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        levels.infos.clear();
        enemies.infos.clear();
        // Detaches the layout left by an earlier pass, so that a lookup under the theme container
        // cannot find it and hide the missing one.
        if (engine::Transform* old = levelsInfo->transform().GetChild(1)->Find("Lv_1")) old->SetParent(nullptr);
        if (c.layout) Target(Layout(1, "Lv_1"), Kind::banzi, {0, 0, 3});
        if (c.limitRow) LimitRow("1", 30, 0);
        if (c.enemyRow) EnemyRow("1");
        errors.clear();
        // Closes the result of the previous pass; otherwise the check at the end could be met by a
        // stale dialog.
        ui->HideDlg("ResultDlg");
        ui->ShowDlg("RunDlg");  // a run is on
        hero->gameStart = true;
        scenes->Init();
        // This has to be an ASSERT, as the next line calls front(), which is undefined on an empty
        // list.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find("没有关卡数据.."), std::string::npos) << errors.front();
        EXPECT_EQ(scenes->outcome(), ScenesInfo::Outcome::lost);
        EXPECT_FALSE(hero->gameStart);
        // The loss is set within Init itself, but the dialog is looked for only after a frame has
        // run.
        Step();
        EXPECT_NE(Shown<ResultDlg>(), nullptr);
    }
}

// Going home rebuilds the next level's board behind the home screen; when that level has
// no layout, the home screen stays as it is and the failure waits for the level's start.
TEST_F(RunFlowTest, ALevelMissingBehindTheHomeScreenOpensNoResult) {
    levels.infos.clear();
    enemies.infos.clear();
    if (engine::Transform* old = levelsInfo->transform().GetChild(1)->Find("Lv_1")) old->SetParent(nullptr);
    // The layer on show is what sets this case apart from the previous test, where RunDlg is up
    // and the same gap loses the run.
    ui->ShowLayer("MainLayer");
    errors.clear();
    scenes->Init();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("没有关卡数据.."), std::string::npos) << errors.front();
    EXPECT_FALSE(scenes->buildFailed());
    Step();
    EXPECT_EQ(Shown<ResultDlg>(), nullptr);
    EXPECT_EQ(ui->showLayer->ClassName(), "MainLayer");
}

TEST_F(RunFlowTest, NoLevelContainerLogsAndStops) {
    scenes->levelsInfo = nullptr;
    scenes->Init();
    // Compares the whole list, so a second message, from a step that went on without the
    // container, would fail too.
    EXPECT_EQ(errors, (std::vector<std::string>{"没有关卡数据.."}));
    EXPECT_EQ(scenes->allTime + scenes->steps + scenes->allKillEnemyNum, 0);
    EXPECT_EQ(Shown<ReadyDlg>(), nullptr);
}

// A level of two boards, built and started; its win is driven from the test.
class WinTest : public RunFlowTest {
protected:
    // All three levels belong to the first theme, where the level number and the row key are the
    // same. Both props in each count as kills, so two kills win.
    void SetUp() override {
        RunFlowTest::SetUp();
        for (int lv : {3, 5, 60}) {
            engine::GameObject& layout = Layout(1, "Lv_" + std::to_string(lv));
            Target(layout, Kind::banzi, {-1.5f, 0, 3});
            Target(layout, Kind::Tong, {1.5f, 0, 3});
            EnemyRow(std::to_string(lv));
            LimitRow(std::to_string(lv), 30, 0);
        }
    }
    // lv_Id must be set before Init, which picks the level from it. The start flag is raised by
    // hand because no start sequence is played here.
    void Build(int lvId) {
        data().lv_Id = lvId;
        scenes->Init();
        hero->gameStart = true;
    }
    // Both kills: the last one decides the run.
    void Clear() {
        scenes->AddKillEnemy();
        EXPECT_FALSE(hero->gameOver);
        EXPECT_EQ(scenes->outcome(), ScenesInfo::Outcome::playing);
        // Taken just before the deciding kill with no step in between, so it is the frame of the
        // win and the base for the timing checks.
        winFrame = world.clock().frameCount();
        scenes->AddKillEnemy();
        EXPECT_TRUE(hero->gameOver);
        EXPECT_EQ(scenes->outcome(), ScenesInfo::Outcome::won);
    }
    // Frames allowed on top of a nominal time, because a chain of waits drifts a little with each
    // link.
    static constexpr int kSlack = 4;
    long long winFrame = 0;
};

TEST_F(WinTest, RecordsProgressAndRunsTheBannerOnTime) {
    // Four levels won before, so winning level 5 is new progress and must raise the count to 5.
    data().scenesLevelOK[0] = 4;
    Build(5);
    Clear();
    EXPECT_EQ(scenes->outcome(), ScenesInfo::Outcome::won);
    // Each wait ends on a frame boundary: a frame or so late per step of the sequence.
    Step(Frames(0.2f) + kSlack);
    EXPECT_EQ(data().scenesLevelOK[0], 5);
    EXPECT_EQ(data().teaching, 5);
    EXPECT_TRUE(data().haveInterBool);
    EXPECT_FALSE(hero->gameStart);
    TopLevelsDlg* banner = Shown<TopLevelsDlg>();
    ASSERT_NE(banner, nullptr);
    // The banner's strip heads for the level 0.6 s after it came up.
    long long bannerMoved = -1;
    // Gives up after a further 0.8 s. If the strip has not moved by then, bannerMoved is still -1
    // and the lower bound below fails.
    for (int i = 0; i < Frames(0.8f) && bannerMoved < 0; ++i) {
        Step();
        if (banner->end != glm::vec3(0.0f)) bannerMoved = world.clock().frameCount();
    }
    // 0.8 s is the 0.2 s before the banner plus the 0.6 s before its strip moves, both counted
    // from the win.
    EXPECT_GE(bannerMoved - winFrame, Frames(0.8f));
    EXPECT_LE(bannerMoved - winFrame, Frames(0.8f) + kSlack);
    // The strip shifts one step per level past the first, to the negative side: level 5 gives 1 -
    // 5 = -4 steps.
    EXPECT_FLOAT_EQ(banner->end.x, TopLevelsDlg::kStep * (1 - 5));
    // Not a theme-completing win: the walk out opens the result.
    Step(Frames(2.0f));
    EXPECT_EQ(Shown<ResultDlg>(), nullptr);
    scenes->LoadIngAnimBack1();
    EXPECT_NE(Shown<ResultDlg>(), nullptr);
    EXPECT_TRUE(hero->gameResult);
}

// The last target may fall while the hero stands still: a prop that the hero's reach
// meets only once its slide has stopped, or a bomber's own blast. No slide end is left to
// ask for the result, and the run must still be won and walked out of.
TEST_F(WinTest, TheLastPropBrokenBesideAHeroAtRestWinsTheRun) {
    Build(5);
    Step(Frames(0.2f));
    std::vector<OtherItem*> props;
    for (auto& ref : EnemyPool::instance()->itemList)
        if (auto* p = dynamic_cast<OtherItem*>(ref.Get())) props.push_back(p);
    ASSERT_EQ(props.size(), 2u);
    // Precondition of the case: with a slide under way, its end could ask for the result and the
    // test would prove nothing.
    ASSERT_FALSE(hero->moveBoolIng);
    // Goes through the prop's own Break instead of calling AddKillEnemy, so the link from a broken
    // prop to the kill count is tested as well.
    props[0]->Break();
    EXPECT_EQ(scenes->outcome(), ScenesInfo::Outcome::playing);
    props[1]->Break();
    EXPECT_TRUE(hero->gameOver);
    EXPECT_EQ(scenes->outcome(), ScenesInfo::Outcome::won);
    Step(Frames(0.2f) + kSlack);
    EXPECT_NE(Shown<TopLevelsDlg>(), nullptr);
    Step(Frames(1.5f));
    ASSERT_NE(hero->aiPath, nullptr);
    EXPECT_TRUE(hero->aiPath->canMove) << "the hero walks out to the exit";
}

// Winning level 3 again with five levels won must not pull the count back to 3.
TEST_F(WinTest, ReplayKeepsProgress) {
    data().scenesLevelOK[0] = 5;
    Build(3);
    Clear();
    Step(Frames(0.3f));
    EXPECT_EQ(data().scenesLevelOK[0], 5);
}

TEST_F(WinTest, ThemeCompletingWinShowsTheResultOnceFromTheBanner) {
    data().scenesLevelOK[0] = 59;
    Build(60);
    Clear();
    // Stops one frame short of 2.45 s to show the result is not early; the next step then covers
    // the due time plus the slack.
    Step(Frames(2.45f) - 1);
    EXPECT_EQ(Shown<ResultDlg>(), nullptr);
    Step(kSlack + 1);
    ResultDlg* result = Shown<ResultDlg>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(data().scenesLevelOK[0], 60);
    EXPECT_TRUE(scenes->unLockScenes);
    // The walk-out callback may still come after the banner has opened the result, and it must not
    // stack a second dialog.
    scenes->LoadIngAnimBack1();
    EXPECT_EQ(ShownCount<ResultDlg>(), 1);
}

TEST_F(WinTest, DeathDuringTheWinLeavesItToTheLossPath) {
    Build(5);
    Clear();
    // Set in the very frame of the win, before the wait ahead of the banner has run. The win
    // sequence must notice the death and drop out, recording nothing: teaching stays 4, where a
    // recorded win of level 5 leaves 5.
    hero->dieBool = true;
    Step(Frames(0.5f));
    EXPECT_EQ(Shown<TopLevelsDlg>(), nullptr);
    EXPECT_EQ(data().teaching, 4);
}

TEST_F(WinTest, KillsStopTheTimeCounter) {
    Build(5);
    RunCountDown* counter = ShowHud().runCountDown;
    counter->gameObject().SetActive(true);
    counter->Init(true);
    scenes->AddKillEnemy();
    // One kill of two leaves the clock running; only the kill that decides the run halts it.
    EXPECT_TRUE(counter->goTimeBool);
    scenes->AddKillEnemy();
    EXPECT_FALSE(counter->goTimeBool);
    EXPECT_EQ(scenes->killNum, 2);
    EXPECT_EQ(scenes->killContinuity, 2);
}

// The stage has already been advanced when the hero walks out, so 2 and 3 mean another tutorial
// level follows, 4 means the third was just won, and 5 stands for ordinary play.
TEST_F(RunFlowTest, TutorialWinsLeadOnAndTheThirdShowsTheResult) {
    const struct {
        int teachingAfterWin;
        bool teachingBool;
        bool result;
    } cases[] = {{2, false, false}, {3, false, false}, {4, false, true}, {5, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.teachingAfterWin);
        ui->HideDlg("ResultDlg");
        data().teaching = c.teachingAfterWin;
        data().teachingBool = c.teachingBool;
        hero->gameResult = false;
        scenes->unLockScenes = false;
        scenes->LoadIngAnimBack1();
        Step();
        EXPECT_EQ(Shown<ResultDlg>() != nullptr, c.result);
        EXPECT_EQ(hero->gameResult, c.result);
        if (!c.result) {
            EXPECT_NE(Shown<RunDlg>(), nullptr);  // the next tutorial level started
        }
        if (c.teachingAfterWin == 4) {
            // Passing the third stage marks the tutorial as finished; this pass began with the
            // flag false.
            EXPECT_TRUE(data().teachingBool);
        }
    }
}

TEST_F(RunFlowTest, LossHandsOverToReviveOnceThenResult) {
    Target(Layout(1, "Lv_1"), Kind::banzi, {0, 0, 3});
    EnemyRow("1");
    LimitRow("1", 30, 0);
    data().lv_Id = 1;
    scenes->Init();
    hero->gameStart = true;
    scenes->OutTime2();
    // Two frames short of the 2 s delay nothing may show; three more frames carry it one past.
    Step(Frames(2.0f) - 2);
    EXPECT_EQ(Shown<ReviveDlg>(), nullptr);
    Step(3);
    EXPECT_NE(Shown<ReviveDlg>(), nullptr);
    EXPECT_FALSE(hero->gameStart);
    // While a revive is on offer the loss is not final, so the run still counts as being played.
    EXPECT_EQ(scenes->outcome(), ScenesInfo::Outcome::playing);

    ui->HideDlg("ReviveDlg");
    // With the one revive spent, the same call must skip the offer and lose the run for good.
    scenes->isRevived = true;  // the revive dialog's video
    scenes->OutTime2();
    Step(Frames(2.0f) + 1);
    EXPECT_EQ(Shown<ReviveDlg>(), nullptr);
    EXPECT_NE(Shown<ResultDlg>(), nullptr);
    EXPECT_EQ(scenes->outcome(), ScenesInfo::Outcome::lost);
}

// In the tutorial the same loss call opens neither dialog: after the 2 s delay play simply resumes
// with the full limit.
TEST_F(RunFlowTest, TutorialDeathRevivesFreeAndRestartsItsClock) {
    Target(Layout(0, "Lv_Test1"), Kind::banzi, {0, 0, 3});
    Layout(0, "Lv_Test2");
    Target(Layout(0, "Lv_Test3"), Kind::banzi, {0, 0, 3});
    EnemyRow("Lv_Test1");
    LimitRow("Lv_Test3", 20, 0);
    data().teaching = 3;
    RunDlg& hud = ShowHud();
    scenes->Init();
    RunCountDown* counter = hud.runCountDown;
    counter->gameObject().SetActive(true);
    counter->Init(false);
    // These flags are set to the halted state on purpose, so the checks below pass only if the
    // revive puts each of them back.
    hud.preventBtnBool = true;
    EnemyPool::instance()->aiMoveBool = false;
    hero->gameStart = false;
    scenes->OutTime2();
    Step(Frames(2.0f) + 1);
    EXPECT_EQ(Shown<ReviveDlg>(), nullptr);
    EXPECT_EQ(Shown<ResultDlg>(), nullptr);
    EXPECT_TRUE(hero->gameStart);
    EXPECT_TRUE(EnemyPool::instance()->aiMoveBool);
    EXPECT_FALSE(hud.preventBtnBool);
    EXPECT_TRUE(counter->goTimeBool);
    EXPECT_FLOAT_EQ(counter->allTime2, 20.0f);
}

class JumpPointTest : public RunFlowTest {
protected:
    // Every call builds a new container and makes it the current one. Children keep the order of
    // the list, which matters because the draw goes by index.
    engine::GameObject& Points(const std::vector<glm::vec3>& at) {
        engine::GameObject& c = engine::GameObject::Create(world, "Points");
        for (const glm::vec3& p : at) engine::GameObject::Create(world, "P", &c.transform()).transform().SetPosition(p);
        scenes->jumpPoint = &c;
        return c;
    }
};

// Twelve points lie at x = 0 to 11. The last five are barred, leaving indexes 0 to 6, and a point
// must be more than 4 away, which bars 0 to 4; only 5 and 6 remain.
TEST_F(JumpPointTest, NeverNearAndNeverOneOfTheLastFive) {
    engine::Random::InitState(7);
    std::vector<glm::vec3> at;
    for (int i = 0; i < 12; ++i) at.push_back({static_cast<float>(i), 0, 0});
    Points(at);
    std::set<int> drawn;
    for (int n = 0; n < 300; ++n) {
        const glm::vec3 p = scenes->JumpPointV({0, 0, 0});
        EXPECT_GT(glm::length(p), 4.0f);
        EXPECT_LT(scenes->randomNum, 7);
        drawn.insert(scenes->randomNum);
    }
    // Equality also demands that both allowed points turn up in the 300 draws, so a picker stuck
    // on one of them fails.
    EXPECT_EQ(drawn, (std::set<int>{5, 6}));
}

TEST_F(JumpPointTest, BoundedWhenLittleOrNothingIsFarEnough) {
    engine::Random::InitState(3);
    // A marker value unlike any point used here, so the first result cannot be a leftover.
    scenes->jumpPointV = {9, 9, 9};
    // Only the first of 60 eligible points is far enough: found, by draw or by the fallback.
    std::vector<glm::vec3> at{{10, 0, 0}};
    // With the far point that makes 65; less the last five, 60 can be drawn, and 59 of those are
    // only 1 away.
    for (int i = 0; i < 64; ++i) at.push_back({0, 0, 1});
    Points(at);
    EXPECT_EQ(scenes->JumpPointV({0, 0, 0}), glm::vec3(10, 0, 0));
    // Nothing far enough, too few points, no container: the previous point.
    Points(std::vector<glm::vec3>(10, glm::vec3(1, 0, 0)));
    // Ten points leave five to draw from, all too near, so the search has to end and hand back the
    // earlier answer.
    EXPECT_EQ(scenes->JumpPointV({0, 0, 0}), glm::vec3(10, 0, 0));
    Points(std::vector<glm::vec3>(5, glm::vec3(20, 0, 0)));
    // These points are far enough at 20, but 5 - 5 = 0 may be drawn, so distance does not help.
    EXPECT_EQ(scenes->JumpPointV({0, 0, 0}), glm::vec3(10, 0, 0));
    scenes->jumpPoint = nullptr;
    EXPECT_EQ(scenes->JumpPointV({0, 0, 0}), glm::vec3(10, 0, 0));
}

}  // namespace
}  // namespace runflow_test
