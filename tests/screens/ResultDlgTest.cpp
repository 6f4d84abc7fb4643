// SPDX-License-Identifier: MIT
#include "screens/ResultDlg.h"

#include <gtest/gtest.h>

#include "config/DatasInfo.h"
#include "enemies/AiBulletPool.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "run/RunDlg.h"
#include "screens/RewardDlg.h"
#include "screens/RunScreenFixture.h"
#include "screens/TopLevelsDlg.h"

namespace {

using Enums::TryType;

class ResultDlgTest : public game::testing::RunScreenFixture {
protected:
    void SetUp() override {
        RunScreenFixture::SetUp();
        ui->ShowDlg<RunDlg>();
        // This rewardNum is the step a win adds to the bar; the one in AppData is the bar itself.
        // The expected values below count in steps of 10.
        DatasInfo::instance()->rewardNum = 10.0f;
    }
    // The outcome goes on the hero before ShowDlg, because the dialog works out its title, buttons
    // and rewards while showing. The pointer is checked with EXPECT_NE since ASSERT_NE cannot be
    // used in a function that returns a value.
    ResultDlg* Show(bool won) {
        hero->gameResult = won;
        ResultDlg* dlg = ui->ShowDlg<ResultDlg>(nlohmann::json{{"unlockScenes", false}});
        EXPECT_NE(dlg, nullptr);
        return dlg;
    }
    static glm::vec2 PositionOf(engine::GameObject* object) {
        return object->GetComponent<engine::RectTransform>()->anchoredPosition();
    }
};

// The flags mean owned when true, for heroes too in spite of the name lockPlayerBool. The reward
// id is the first false index of the first list that has one: with all heroes owned, weapons
// {true, true, false, false} give weapon 2, even though effects are locked as well.
TEST_F(ResultDlgTest, RewardIsTheLowestLockedHeroThenWeaponThenEffect) {
    struct Case {
        std::vector<bool> heroes, weapons, tails;
        TryType type;
        int id;
    };
    const Case cases[] = {
        {{true, false, false}, {true, false}, {true, false}, TryType::Hero, 1},
        {{true, true, true}, {true, true, false, false}, {false, false}, TryType::Weapon, 2},
        {{true, true}, {true, true}, {true, true, false, false}, TryType::Effect, 2},
        {{true}, {true}, {true}, TryType::No, -1},
    };
    for (const Case& c : cases) {
        AppData& data = AppData::instance();
        data.lockPlayerBool = c.heroes;
        data.unLockWeaponBool = c.weapons;
        data.unLockTailBool = c.tails;
        ResultDlg* dlg = Show(true);
        EXPECT_EQ(dlg->rewardType, c.type);
        if (c.id >= 0) {
            EXPECT_EQ(dlg->rewardId, c.id);
        }
        // Nothing left to unlock: no reward panel, but the bar still grows.
        EXPECT_EQ(Shown(dlg->reward), c.type != TryType::No);
        EXPECT_EQ(Shown(dlg->noReward), c.type == TryType::No);
        ui->HideDlg<ResultDlg>();
    }
    // The bar is not reset between cases: four wins of 10 make 40, the one with nothing left to
    // unlock included.
    EXPECT_FLOAT_EQ(AppData::instance().rewardNum, 40.0f);
}

TEST_F(ResultDlgTest, RewardBarGrowsPerWinAndTurnsIntoCollectAtHundred) {
    struct Case {
        float before;
        bool won;
        float after;
        bool full;
        const char* percent;
    };
    // A loss leaves 45 as it is. 95 + 10 stays at 105, so the bar is not cut at 100, and 47.5 is
    // shown as 47%, rounded down. Full bars have no percent to check, hence the empty strings.
    const Case cases[] = {
        {0, true, 10, false, "10%"}, {45, false, 45, false, "45%"},      {90, true, 100, true, ""},
        {95, true, 105, true, ""},   {37.5f, true, 47.5f, false, "47%"},
    };
    for (const Case& c : cases) {
        AppData::instance().rewardNum = c.before;
        ResultDlg* dlg = Show(c.won);
        EXPECT_FLOAT_EQ(AppData::instance().rewardNum, c.after) << c.before;
        EXPECT_EQ(Shown(dlg->getBtn), c.full) << c.before;
        EXPECT_EQ(Shown(dlg->now100Btn), !c.full) << c.before;
        EXPECT_EQ(Shown(&dlg->rawImage->gameObject()), !c.full) << c.before;
        if (!c.full) {
            EXPECT_EQ(dlg->rawFilledNum->text(), c.percent);
            // The image covers the part still to be earned, so it shrinks as the bar grows: at 10
            // the fill is 1 - 10 / 100 = 0.9.
            EXPECT_NEAR(dlg->rawImage->fillAmount(), 1.0f - c.after / 100.0f, 1e-5f);
        }
        ui->HideDlg<ResultDlg>();
    }
}

TEST_F(ResultDlgTest, OutcomeTitleButtonsAndSounds) {
    AppData::instance().languageType = Enums::LanguageType::English;
    ResultDlg* dlg = Show(true);
    EXPECT_EQ(dlg->title->text(), "Complete");
    EXPECT_EQ(dlg->showId, 0);
    EXPECT_TRUE(Shown(dlg->nextBtn));
    EXPECT_FALSE(Shown(dlg->againBtn));
    EXPECT_EQ(Sounds().back(), Enums::SoundId::win);
    ui->HideDlg<ResultDlg>();

    // A dead hero is a failure even when the win flag was set.
    hero->dieBool = true;
    dlg = Show(true);
    // The dialog corrects the flag on the hero itself, so code that reads gameResult after it sees
    // the loss.
    EXPECT_FALSE(hero->gameResult);
    EXPECT_EQ(dlg->title->text(), "Failure");
    EXPECT_EQ(dlg->title->color(), dlg->titleColor[1]);
    EXPECT_FALSE(Shown(dlg->nextBtn));
    EXPECT_TRUE(Shown(dlg->againBtn));
    EXPECT_EQ(Sounds().back(), Enums::SoundId::lose);
    EXPECT_EQ(PositionOf(dlg->clostBtn), glm::vec2(-140, -534));
    EXPECT_EQ(dlg->CloseLabel(), "Back");  // in the save's language
    // No gold stars for a failure.
    ASSERT_EQ(dlg->stars.size(), 3u);
    for (const engine::Image* star : dlg->stars) EXPECT_EQ(star->spriteName(), "icon_star_empty");
}

TEST_F(ResultDlgTest, TutorialResultsOfferNoRewardAndTheTryEnds) {
    AppData& data = AppData::instance();
    data.teaching = 2;  // 3 after the dialog's own count
    data.tryType = TryType::Weapon;
    ResultDlg* dlg = Show(true);
    EXPECT_EQ(data.teaching, 3);
    EXPECT_FLOAT_EQ(data.rewardNum, 0.0f);
    EXPECT_FALSE(Shown(dlg->reward));
    EXPECT_TRUE(Shown(dlg->noReward));
    EXPECT_EQ(data.tryType, TryType::No);
    ui->HideDlg<ResultDlg>();
    // The fourth result is the first that counts.
    Show(true);
    EXPECT_EQ(data.teaching, 4);
    EXPECT_FLOAT_EQ(data.rewardNum, 10.0f);
}

TEST_F(ResultDlgTest, LevelLabelIsTheNumberWithinTheScene) {
    // A scene has 60 levels and the label counts from 1, as in (lvId - 1) % 60 + 1: 60 stays 60
    // where a plain remainder would give 0, and 61 starts again at 1. The first entry is spelled
    // std::pair because the braced ones have no type to deduce from.
    for (auto [lvId, label] :
         {std::pair{1, "关卡:1"}, {60, "关卡:60"}, {61, "关卡:1"}, {120, "关卡:60"}, {121, "关卡:1"}}) {
        AppData::instance().lv_Id = lvId;
        EXPECT_EQ(Show(false)->lv->text(), label);
        ui->HideDlg<ResultDlg>();
    }
}

TEST_F(ResultDlgTest, AClearedSceneLeavesOnlyTheCentredClose) {
    AppData::instance().scenesLevelOK[0] = 60;
    ResultDlg* dlg = Show(true);
    EXPECT_FALSE(Shown(dlg->nextBtn));
    EXPECT_FALSE(Shown(dlg->againBtn));
    EXPECT_EQ(PositionOf(dlg->clostBtn), glm::vec2(0, -534));
    EXPECT_EQ(dlg->CloseLabel(), "通关返回");
    // The next result puts the close button back.
    AppData::instance().scenesLevelOK[0] = 3;
    ui->HideDlg<ResultDlg>();
    dlg = Show(true);
    // The cleared scene moved the button to the middle, so a later showing has to set the position
    // again.
    EXPECT_EQ(PositionOf(dlg->clostBtn), glm::vec2(-140, -534));
}

// Next starts the level the scene's progress points at; Again replays the level just lost,
// also one played below the progress.
TEST_F(ResultDlgTest, NextStartsTheProgressLevelAndAgainReplaysTheLostOne) {
    struct Case {
        const char* button;
        // expected is the level id after the click: for Next theme * 60 + won + 1, for Again the
        // level played. With 6 won and level 3 lost, Again gives 3 and not the progress level 7.
        int theme, won, played, expected;
    };
    // Scene 1 with 5 won: 1 + 60 + 5.
    for (const Case c : {Case{"AgainBtn", 0, 6, 7, 7}, Case{"AgainBtn", 0, 6, 3, 3}, Case{"NextBtn", 0, 7, 7, 8},
                         Case{"NextBtn", 1, 5, 65, 66}}) {
        scenes->themeIndex = c.theme;
        AppData::instance().scenesLevelOK[static_cast<std::size_t>(c.theme)] = c.won;
        AppData::instance().lv_Id = c.played;
        ResultDlg* dlg = Show(std::string(c.button) == "NextBtn");
        // What the last attempt left on the hero.
        hero->stopBool = true;
        // These are set after the dialog is up, so the checks below prove that the reset comes
        // with the restart and not with the showing.
        hero->ATK_UP = 0.5f;
        hero->bloodVolume = 1.0f;
        hero->otherHp = hero->otherHpMax = 3.0f;
        Click(dlg->gameObject(), c.button);
        ASSERT_TRUE(RunUntil([this] { return !IsShown<ResultDlg>(); }));
        EXPECT_EQ(AppData::instance().lv_Id, c.expected) << c.button;
        EXPECT_TRUE(IsShown<RunDlg>());
        EXPECT_TRUE(IsShown<TopLevelsDlg>());
        // The hero starts the attempt afresh: held, unhurt, without the last run's skills.
        EXPECT_FALSE(hero->stopBool);
        EXPECT_FLOAT_EQ(hero->ATK_UP, 0.0f);
        EXPECT_FLOAT_EQ(hero->bloodVolume, AppData::instance().maxbloodVolume);
        EXPECT_FLOAT_EQ(hero->otherHp, 0.0f);
    }
}

TEST_F(ResultDlgTest, CloseGoesHome) {
    AiBulletPool& bullets = *AiBulletPool::instance();
    // One shot in flight is needed first; without it the empty list after the click would prove
    // nothing.
    ASSERT_NE(bullets.CreateBullet(0, &hero->transform(), {0, 0, 5}, 1.0f, nullptr, 15.0f, 0, false), nullptr);
    ASSERT_EQ(bullets.itemList.size(), 1u);
    ResultDlg* dlg = Show(false);
    Click(dlg->gameObject(), "ClostBtn");
    // Shots still flying go back to their pool.
    EXPECT_TRUE(bullets.itemList.empty());
    EXPECT_FALSE(AppData::instance().firstMain);
    // The click returns the shots at once, but the dialog needs some frames to close, so the
    // layers are checked after the wait.
    ASSERT_TRUE(RunUntil([this] { return !IsShown<ResultDlg>(); }));
    EXPECT_FALSE(IsShown<RunDlg>());
    EXPECT_NE(ui->showLayer, nullptr);
    EXPECT_EQ(ui->showLayer->ClassName(), "MainLayer");
}

// A won level pays its money on the result (the tutorial's results and losses pay none),
// and going home from a win leads the start button on to the next level; from a loss it
// stays on the level lost.
TEST_F(ResultDlgTest, AWinPaysItsLevelRewardAndHomeLeadsOnToTheNextLevel) {
    DatasInfo& tuning = *DatasInfo::instance();
    tuning.winReward = 40;
    // The pay grows by the step with each level of the scene: level 1 pays 40, level 7 pays 40 + 6
    // * 10 = 100.
    tuning.winRewardStep = 10;
    struct Case {
        int teaching;  // before the dialog's own count
        bool won;
        int played;
        int levelsWon;  // of the scene, after the run
        int paid;
        int home;  // lv_Id after the return home
    };
    // The dialog raises teaching before it pays: 2 becomes 3 and still counts as tutorial, 3
    // becomes 4 and is paid. The first case goes home to level 1 in spite of the win, because no
    // level of the scene counts as won and 0 + 1 = 1.
    const Case cases[] = {
        {2, true, 1, 0, 0, 1}, {3, true, 1, 1, 40, 2}, {9, true, 7, 7, 100, 8}, {9, false, 7, 6, 0, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        AppData& data = AppData::instance();
        data.teaching = c.teaching;
        // A starting sum of 5 shows that the pay is added and does not replace the money.
        data.moneyNum = 5;
        data.lv_Id = c.played;
        data.scenesLevelOK[0] = c.levelsWon;
        ResultDlg* dlg = Show(c.won);
        EXPECT_DOUBLE_EQ(data.moneyNum, 5.0 + c.paid);
        EXPECT_EQ(Shown(dlg->winMoney), c.paid > 0);
        if (c.paid > 0) {
            EXPECT_EQ(dlg->winMoneyText->text(), "+" + std::to_string(c.paid));
        }
        Click(dlg->gameObject(), "ClostBtn");
        ASSERT_TRUE(RunUntil([this] { return !IsShown<ResultDlg>(); }));
        EXPECT_EQ(data.lv_Id, c.home);
    }
}

TEST_F(ResultDlgTest, VideosFillTheBarAndCollectTheRewardOnlyWhenWatched) {
    AppData& data = AppData::instance();
    data.rewardNum = 30;
    ResultDlg* dlg = Show(false);
    VideoOutcome(false);
    Click(dlg->gameObject(), "Now100Btn");
    ASSERT_TRUE(FinishVideo());
    EXPECT_FLOAT_EQ(data.rewardNum, 30.0f);
    EXPECT_TRUE(Shown(dlg->now100Btn));
    VideoOutcome(true);
    Click(dlg->gameObject(), "Now100Btn");
    ASSERT_TRUE(FinishVideo());
    // A watched video takes the bar from 30 straight to 100; it does not add a step of 10.
    EXPECT_FLOAT_EQ(data.rewardNum, 100.0f);
    EXPECT_TRUE(Shown(dlg->getBtn));

    // Collect: the new hero (index 1) is owned and equipped at once.
    ASSERT_EQ(dlg->rewardType, TryType::Hero);
    VideoOutcome(false);
    Click(dlg->gameObject(), "GetBtn");
    ASSERT_TRUE(FinishVideo());
    EXPECT_FALSE(data.lockPlayerBool[1]);
    VideoOutcome(true);
    Click(dlg->gameObject(), "GetBtn");
    ASSERT_TRUE(FinishVideo());
    EXPECT_TRUE(data.lockPlayerBool[1]);
    EXPECT_EQ(data.nowPlayerId, 1);
    EXPECT_FLOAT_EQ(data.rewardNum, 0.0f);
    EXPECT_FALSE(Shown(dlg->getBtn));
    // Collecting empties the bar, yet the button to fill it does not come back on this result.
    EXPECT_FALSE(Shown(dlg->now100Btn));
    // Requests are recorded whether or not the video was watched, so each button appears twice,
    // with its own placement.
    EXPECT_EQ(videos, (std::vector<game::AdPlacement>{game::AdPlacement::BonusBar, game::AdPlacement::BonusBar,
                                                      game::AdPlacement::RewardMultiplier,
                                                      game::AdPlacement::RewardMultiplier}));
    // The prize is revealed with its name and health; its close button comes after a moment.
    const RewardDlg* reveal = ui->GetDlg<RewardDlg>(Enums::DlgId::RewardDlg, true);
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->_param, (nlohmann::json{{"type", "Hero"}, {"id", 1}}));
    EXPECT_EQ(reveal->itemName->text(), "浪人");
    EXPECT_EQ(reveal->stats->text(), "生命值 60");
    EXPECT_FALSE(Shown(reveal->closeBtn));
    world.Run(RewardDlg::kCloseDelayFrames + 1);
    ASSERT_TRUE(Shown(reveal->closeBtn));
    Click(reveal->gameObject(), "CloseBtn");
    EXPECT_FALSE(IsShown<RewardDlg>());
}

}  // namespace
