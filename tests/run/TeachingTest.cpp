// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "RunFlowFixture.h"
#include "config/DatasInfo.h"
#include "enemies/EnemyPool.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "run/RunCountDown.h"
#include "run/RunDlg.h"
#include "run/Teach.h"
#include "run/Teaching.h"
#include "screens/ReadyDlg.h"

namespace runflow_test {
namespace {

using Kind = Enums::AiEnemyId;

// The tutorial as the game runs it: a fresh record at stage 1, the three tutorial layouts
// with one still target each, the HUD's own limit counters and the tutorial bound to the
// UI manager.
class TutorialTest : public RunFlowTest {
protected:
    void SetUp() override {
        RunFlowTest::SetUp();
        for (int stage = 1; stage <= 3; ++stage) {
            const std::string name = "Lv_Test" + std::to_string(stage);
            Target(Layout(0, name), Kind::banzi, {0, 0, 3});
            LimitRow(name, 20 + stage, 0);
        }
        EnemyRow("Lv_Test1");
        data().teaching = 1;
        data().teachingBool = false;
        game::BindTeaching(*ui, false);
        // The game's main camera, so the camera moves take their time as in the game.
        hero->mCamera = &engine::GameObject::Create(world, "Main Camera").AddComponent<engine::Camera>();
    }
    void TearDown() override {
        Teach::SetAutoplay(false);
        RunFlowTest::TearDown();
    }

    // The UI manager's hand-off, then the routine's second and the camera move.
    void HandOff() {
        ui->Teaching();
        Step(Frames(1.0f) + 30);
    }
    RunDlg& Run() {
        RunDlg* run = RunDlg::instance();
        EXPECT_NE(run, nullptr);
        return *run;
    }
    Teach* Panel() { return RunDlg::instance() && Run().teach ? Run().teach->GetComponent<Teach>() : nullptr; }
    bool PanelShown() { return Run().teach && Run().teach->activeInHierarchy(); }
    RunCountDown* Counter() { return Run().runCountDown; }
    // Every target of the level struck, and the hero's win test at the end of its slide.
    void Win() {
        hero->gameStart = true;
        scenes->AddKillEnemy();  // the last kill decides the run
        ASSERT_EQ(scenes->outcome(), ScenesInfo::Outcome::won);
        Step(Frames(2.5f));
        scenes->LoadIngAnimBack1();  // the hero reached the exit
        Step(Frames(1.0f) + 30);
    }
    void Drag(glm::vec2 perFrame, int frames) {
        auto& input = world.Service<engine::InputSystem>();
        glm::vec2 at{360, 640};
        input.PointerDown(7, at);
        Step();
        for (int i = 0; i < frames; ++i) {
            at += perFrame;
            input.PointerMove(7, at);
            Step();
        }
        input.PointerUp(7);
        Step();
    }
};

TEST_F(TutorialTest, FreshSaveHandOffOpensTheFirstLevelWithItsPanel) {
    ASSERT_NE(DatasInfo::instance(), nullptr);
    DatasInfo::instance()->skillChoose = true;
    scenes->scenesId = scenes->themeIndex = 2;
    scenes->killNum = 5;
    ui->Teaching();
    Step();
    EXPECT_NE(Shown<RunDlg>(), nullptr);
    EXPECT_FALSE(DatasInfo::instance()->skillChoose);
    EXPECT_EQ(scenes->scenesId, 0);
    EXPECT_EQ(scenes->themeIndex, 0);
    EXPECT_EQ(scenes->killNum, 0);
    EXPECT_EQ(scenes->allLv, data().scenesLevelAll[0]);
    EXPECT_FALSE(ui->firstBool);
    ASSERT_NE(Run().nowLv, nullptr);
    EXPECT_EQ(Run().nowLv->text(), "教学:1");
    EXPECT_FALSE(PanelShown());  // not before the camera has moved in

    Step(Frames(1.0f) + 30);
    ASSERT_NE(scenes->lvObj, nullptr);
    EXPECT_EQ(scenes->lvObj->name(), "Lv_Test1");
    EXPECT_EQ(Shown<ReadyDlg>(), nullptr);
    ASSERT_TRUE(PanelShown());
    Teach* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->teachAnim->activeSelf());
    EXPECT_FALSE(panel->closeBtn->activeSelf());
    EXPECT_EQ(panel->teachText->text(), "滑屏移动              靠近目标自动攻击");
    EXPECT_FALSE(hero->gameStart);
    EXPECT_FALSE(EnemyPool::instance()->aiMoveBool);
    EXPECT_FALSE(Run().stopBtn && Run().stopBtn->activeSelf());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TutorialTest, InstructionsFollowTheLanguage) {
    data().languageType = Enums::LanguageType::English;
    HandOff();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->teachText->text(), "Touch swipe screen           Auto attack near the enemy");
    const struct {
        int level;
        bool english;
        const char* text;
    } cases[] = {{2, true, "Entering the enemy's redzone will be attacked"},
                 {3, true, "Kill the enemy within time"},
                 {2, false, "角色靠近敌人检测区域会受伤"},
                 {3, false, "击杀敌人同时，注意剩余时间"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        data().teaching = c.level;
        data().languageType = c.english ? Enums::LanguageType::English : Enums::LanguageType::Chinese;
        Run().ShowTeach(false);
        Run().ShowTeach(true);
        EXPECT_EQ(Panel()->teachText->text(), c.text);
        EXPECT_TRUE(Panel()->closeBtn->activeSelf());
        EXPECT_FALSE(Panel()->teachAnim->activeSelf());
    }
}

TEST_F(TutorialTest, OnlyAnUpSwipeClosesTheFirstPanelAndSlidesTheHeroUp) {
    HandOff();
    ASSERT_TRUE(PanelShown());
    auto& input = world.Service<engine::InputSystem>();
    for (auto dir : {engine::SwipeDirection::Left, engine::SwipeDirection::Right, engine::SwipeDirection::Down}) {
        input.Swipe(dir);
        Step(engine::InputSystem::kSwipeFrames + 3);
        EXPECT_TRUE(PanelShown());
        EXPECT_FALSE(hero->gameStart);
        EXPECT_FALSE(hero->moveBoolIng);
    }
    input.Swipe(engine::SwipeDirection::Up);
    Step(engine::InputSystem::kSwipeFrames + 3);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(hero->gameStart);
    EXPECT_EQ(hero->moveDirection, 2);
    EXPECT_GT(hero->endPoint.z, 0.5f);                // the first slide heads up the board
    EXPECT_FALSE(EnemyPool::instance()->aiMoveBool);  // level 1's enemies stay put
}

TEST_F(TutorialTest, PanelTakesASlowerSwipeThanPlay) {
    HandOff();
    // One pixel a frame: over the panel's 0.5, under the hero's 1.5.
    Drag({0.0f, 1.0f}, 12);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(hero->gameStart);
}

TEST_F(TutorialTest, ThreeLevelsTeachInTurnAndTheLastHandsOverToTheResult) {
    HandOff();
    Panel()->Close();
    Win();
    // Level 2: the hero moves at once; a cone sighting opens the panel and holds play.
    EXPECT_EQ(data().teaching, 2);
    EXPECT_EQ(Shown<ResultDlg>(), nullptr);
    EXPECT_EQ(scenes->lvObj->name(), "Lv_Test2");
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(hero->gameStart);
    EXPECT_FALSE(EnemyPool::instance()->aiMoveBool);
    Run().ShowTeach(true);  // as the vision cone does
    hero->gameStart = false;
    ASSERT_TRUE(Panel()->closeBtn->activeSelf());
    Panel()->closeBtn->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(hero->gameStart);
    EXPECT_FALSE(EnemyPool::instance()->aiMoveBool);
    Win();

    // Level 3: the panel and a halted counter at its full time until the panel closes.
    EXPECT_EQ(data().teaching, 3);
    EXPECT_EQ(scenes->lvObj->name(), "Lv_Test3");
    ASSERT_TRUE(PanelShown());
    EXPECT_FALSE(hero->gameStart);
    ASSERT_NE(Counter(), nullptr);
    EXPECT_TRUE(Counter()->gameObject().activeInHierarchy());
    EXPECT_FALSE(Counter()->goTimeBool);
    const float full = Counter()->allTime2;
    EXPECT_FLOAT_EQ(full, 23.0f);
    Step(Frames(2.0f));
    EXPECT_FLOAT_EQ(Counter()->allTime2, full);
    Panel()->closeBtn->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(hero->gameStart);
    EXPECT_TRUE(Counter()->goTimeBool);
    EXPECT_TRUE(EnemyPool::instance()->aiMoveBool);
    Step(Frames(1.0f));
    EXPECT_LT(Counter()->allTime2, full);

    Win();
    EXPECT_GE(data().teaching, 4);
    EXPECT_TRUE(data().teachingBool);
    EXPECT_NE(Shown<ResultDlg>(), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TutorialTest, DeathInTheTutorialRevivesWithoutADialogAndRestartsTheClock) {
    data().teaching = 3;
    HandOff();
    Panel()->ClickBtn();
    Step(Frames(3.0f));
    ASSERT_NE(Counter(), nullptr);
    const float full = 23.0f;
    ASSERT_LT(Counter()->allTime2, full);
    for (int death = 0; death < 2; ++death) {  // as often as it falls
        SCOPED_TRACE(death);
        hero->Die(false);
        EnemyPool::instance()->aiMoveBool = false;
        Step(Frames(2.0f) + 3);
        EXPECT_EQ(Shown<ReviveDlg>(), nullptr);
        EXPECT_EQ(Shown<ResultDlg>(), nullptr);
        EXPECT_FALSE(hero->dieBool);
        EXPECT_TRUE(hero->gameStart);
        EXPECT_TRUE(EnemyPool::instance()->aiMoveBool);
        EXPECT_TRUE(Counter()->goTimeBool);
        EXPECT_GT(Counter()->allTime2, full - 0.5f);
        EXPECT_EQ(data().teaching, 3);
        Step(Frames(1.0f));
    }
}

// With autoplay the panel passes itself through the real input: the swipe in level 1, a
// tap on its close button in levels 2 and 3.
TEST_F(TutorialTest, AutoplayClosesEachPanelThroughTheInput) {
    game::BindTeaching(*ui, true);
    for (int level : {1, 3}) {
        SCOPED_TRACE(level);
        data().teaching = level;
        HandOff();
        ASSERT_TRUE(PanelShown());
        Step(Teach::kAutoplayReadFrames + engine::InputSystem::kSwipeFrames + 4);
        EXPECT_FALSE(PanelShown());
        EXPECT_TRUE(hero->gameStart);
    }
}

}  // namespace
}  // namespace runflow_test
