// SPDX-License-Identifier: MIT
#include "run/RunDlg.h"

#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/prefs/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "run/RunCountDown.h"
#include "run/StepsCountDown.h"
#include "screens/RunScreenFixture.h"
#include "screens/StopDlg.h"
#include "ui/RunScreenKit.h"

namespace {

using Enums::SoundId;

class RunDlgTest : public game::testing::RunScreenFixture {
protected:
    void SetUp() override {
        RunScreenFixture::SetUp();
        dlg = ui->ShowDlg<RunDlg>();
        ASSERT_NE(dlg, nullptr);
        ASSERT_EQ(RunDlg::instance(), dlg);
        dlg->Init();
        ClearSounds();
    }
    static std::string TextOf(const engine::Text* text) { return text ? text->text() : "<none>"; }

    RunDlg* dlg = nullptr;
};

// Under a notch the top band moves down, and everything shown in it moves with it (the
// combo once stayed behind, in the notch).
TEST_F(RunDlgTest, TheTopBandsPartsKeepBelowANotch) {
    dlg->StartCombo();
    auto* canvas = dlg->GetComponentInParent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    canvas->SetPixelSize({720, 1280});
    const std::pair<const char*, engine::GameObject*> parts[] = {
        {"combo", dlg->comboObj}, {"pause", dlg->stopBtn}, {"level", &dlg->nowLv->gameObject()}};
    auto tops = [&](int notch) {
        engine::Settings::Get().Set("screen.notch", notch);
        canvas->Walk([](engine::GameObject&, const engine::UINodeState&) { return true; });  // lays it out
        std::vector<float> out;
        for (const auto& [name, object] : parts)
            out.push_back(object->GetComponent<engine::RectTransform>()->canvasRect().yMax());
        return out;
    };
    const std::vector<float> clear = tops(0), notched = tops(120);
    engine::Settings::Get().Set("screen.notch", nullptr);
    const float notch = 120.0f * canvas->size().y / 1280.0f;
    for (size_t i = 0; i < clear.size(); ++i) EXPECT_FLOAT_EQ(notched[i], clear[i] - notch) << parts[i].first;
}

// The board is framed below the band from a run's first frame on, before anything laid the
// band out under the notch.
TEST_F(RunDlgTest, TheBoardIsFramedBelowTheBandUnderANotch) {
    auto* canvas = dlg->GetComponentInParent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    canvas->SetPixelSize({720, 1280});
    const float clear = dlg->BoardTop();
    engine::Settings::Get().Set("screen.notch", 120);
    const float notched = dlg->BoardTop();
    engine::Settings::Get().Set("screen.notch", nullptr);
    EXPECT_NEAR(notched, clear - 120.0f / 1280.0f, 1e-4f);
}

TEST_F(RunDlgTest, ComboSoundsTheFirstFourKillsAndEndsAfter180QuietFrames) {
    for (int kill = 0; kill < 6; ++kill) dlg->StartCombo();
    EXPECT_EQ(Sounds(), (std::vector<SoundId>{SoundId::combo1, SoundId::combo2, SoundId::combo3, SoundId::combo4}));
    EXPECT_EQ(dlg->comboNum, 6);
    EXPECT_EQ(TextOf(dlg->comboText), "6");
    EXPECT_TRUE(Shown(dlg->comboObj));
    EXPECT_TRUE(dlg->comboAnim->IsPlaying("ComoIn"));

    // A kill on the 179th quiet frame carries the combo on.
    world.Run(179);
    EXPECT_TRUE(dlg->comboBool);
    dlg->StartCombo();
    EXPECT_EQ(dlg->comboNum, 7);
    world.Run(179);
    EXPECT_TRUE(dlg->comboBool);
    world.Step();
    EXPECT_FALSE(dlg->comboBool);
    EXPECT_EQ(dlg->comboNum, 0);
    EXPECT_TRUE(dlg->comboAnim->IsPlaying("ComoOut"));

    // The next kill starts over at combo1.
    ClearSounds();
    dlg->StartCombo();
    EXPECT_EQ(Sounds(), std::vector<SoundId>{SoundId::combo1});
    EXPECT_EQ(TextOf(dlg->comboText), "1");
}

TEST_F(RunDlgTest, MultiKillBannerShowsThePictureOfItsIndex) {
    const char* const expected[] = {"DOUBLE KILL", "TRIPLE KILL", "MEGA KILL"};
    engine::Text* label = dlg->killAnim->transform().Find("KillText")->gameObject().GetComponent<engine::Text>();
    for (int i = 0; i < 3; ++i) {
        dlg->ShowKillAnim(i);
        EXPECT_TRUE(Shown(&dlg->killAnim->gameObject())) << i;
        EXPECT_TRUE(dlg->killAnim->IsPlaying("KillAnim")) << i;
        EXPECT_EQ(label->text(), expected[i]);
    }
    // Out of range is ignored rather than read past the list.
    dlg->ShowKillAnim(3);
    dlg->ShowKillAnim(-1);
    EXPECT_EQ(label->text(), "MEGA KILL");
    // The combo is independent of the banner.
    EXPECT_EQ(dlg->comboNum, 0);
}

TEST_F(RunDlgTest, CoinsAddUpInOneDisplayAndBankAtOnce) {
    AppData::instance().moneyNum = 100;
    world.Step();
    EXPECT_FALSE(Shown(dlg->topMoney));
    dlg->AddTopMoneyNum(5);
    world.Run(30);
    EXPECT_TRUE(Shown(dlg->topMoney));
    dlg->AddTopMoneyNum(2.5);
    world.Step();
    EXPECT_EQ(TextOf(dlg->topMoneyText), "+8");  // 7.5 rounded up
    EXPECT_DOUBLE_EQ(AppData::instance().moneyNum, 107.5);
    world.Run(58);
    EXPECT_TRUE(Shown(dlg->topMoney));
    world.Step();  // the 60th frame after the last gain
    EXPECT_FALSE(Shown(dlg->topMoney));
    EXPECT_EQ(dlg->topMoneyNum, 0.0);

    // The reward-doubling skill doubles both the display and the bank.
    hero->REWARD_UP = true;
    dlg->AddTopMoneyNum(3);
    world.Step();
    EXPECT_EQ(TextOf(dlg->topMoneyText), "+6");
    EXPECT_DOUBLE_EQ(AppData::instance().moneyNum, 113.5);
}

TEST_F(RunDlgTest, LevelLabelByLevelTutorialAndLanguage) {
    struct Case {
        int lvId;
        int teaching;
        Enums::LanguageType language;
        std::string label;
        bool gameResult;
    };
    const Case cases[] = {
        {130, 5, Enums::LanguageType::Chinese, "Lv:10/60", false},
        {7, 4, Enums::LanguageType::English, "Lv:7/60", false},
        {60, 4, Enums::LanguageType::Chinese, "Lv:60/60", true},
        {120, 4, Enums::LanguageType::Chinese, "Lv:60/60", true},
        {1, 2, Enums::LanguageType::Chinese, "教学:2", false},
        {1, 3, Enums::LanguageType::English, "Teaching:3", false},
    };
    scenes->allLv = 60;
    for (const Case& c : cases) {
        AppData::instance().lv_Id = c.lvId;
        AppData::instance().teaching = c.teaching;
        AppData::instance().languageType = c.language;
        hero->gameResult = false;
        dlg->RefreshNowLv();
        EXPECT_EQ(TextOf(dlg->nowLv), c.label) << c.lvId;
        EXPECT_EQ(hero->gameResult, c.gameResult) << c.lvId;
    }
    // A scene shorter than 60 levels ends at its own last level.
    scenes->allLv = 30;
    AppData::instance().teaching = 4;
    AppData::instance().lv_Id = 45;
    dlg->RefreshNowLv();
    EXPECT_EQ(TextOf(dlg->nowLv), "Lv:30/30");
}

TEST_F(RunDlgTest, AttackAndHealthPanelsSwitchToNumbersAboveFour) {
    struct Case {
        float health;
        int icons;
        bool number;
    };
    for (const Case c : {Case{1, 1, false}, Case{4, 4, false}, Case{4.5f, 4, true}, Case{12, 0, true}}) {
        hero->bloodVolume = c.health;
        hero->attackNum = 2;
        dlg->RefreshAtkHp();
        int shown = 0;
        for (auto* icon : dlg->hpInfo.atkHpFourList) shown += icon->activeSelf() ? 1 : 0;
        if (!c.number) {
            EXPECT_EQ(shown, c.icons) << c.health;
        }
        EXPECT_EQ(dlg->hpInfo.atkHpobjList[1]->activeSelf(), c.number) << c.health;
        EXPECT_EQ(dlg->hpInfo.atkHpobjList[0]->activeSelf(), !c.number) << c.health;
        EXPECT_EQ(dlg->hpInfo.atkHpMoreText->text(), "x" + std::to_string(static_cast<int>(c.health)));
        // Attack 2 shows two icons whatever the health.
        EXPECT_TRUE(dlg->atkInfo.atkHpFourList[1]->activeSelf());
        EXPECT_FALSE(dlg->atkInfo.atkHpFourList[2]->activeSelf());
    }
}

TEST_F(RunDlgTest, ButtonsDispatchByName) {
    // Pause: halts the hero and opens the pause dialog.
    Click(dlg->gameObject(), "StopBtn");
    EXPECT_EQ(Sounds(), std::vector<SoundId>{SoundId::UIBtn});
    EXPECT_TRUE(hero->stopBool);
    EXPECT_TRUE(IsShown<StopDlg>());
    ui->HideDlg<StopDlg>();

    // After the outcome is decided a pause does nothing beyond the click.
    hero->stopBool = false;
    hero->gameOver = true;
    dlg->BtnClick(*dlg->stopBtn);
    EXPECT_FALSE(hero->stopBool);
    EXPECT_FALSE(IsShown<StopDlg>());

    // Start: hides the skill choice and starts the run.
    game::SetShown(dlg->btnStartObj, true);
    game::SetShown(dlg->bg, true);
    dlg->preventBtnBool = true;
    Click(dlg->gameObject(), "BtnStart");
    EXPECT_FALSE(Shown(dlg->btnStartObj));
    EXPECT_FALSE(Shown(dlg->bg));
    EXPECT_FALSE(dlg->preventBtnBool);
    world.Run(10);  // the camera settles first
    EXPECT_TRUE(Shown(&dlg->nowLv->gameObject()));

    // Any other name: only the click.
    ClearSounds();
    engine::GameObject& other = engine::GameObject::Create(world, "SomethingElse");
    dlg->BtnClick(other);
    EXPECT_EQ(Sounds(), std::vector<SoundId>{SoundId::UIBtn});
}

TEST_F(RunDlgTest, InitShowsPauseOnlyAfterTheTutorialAndClearsTheRun) {
    for (int teaching : {1, 3, 4, 7}) {
        AppData::instance().teaching = teaching;
        dlg->StartCombo();
        dlg->AddTopMoneyNum(4);
        dlg->Init();
        EXPECT_EQ(Shown(dlg->stopBtn), teaching > 3) << teaching;
        EXPECT_EQ(dlg->comboNum, 0);
        EXPECT_FALSE(Shown(dlg->comboObj));
        EXPECT_EQ(TextOf(dlg->comboText), "0");
        EXPECT_EQ(dlg->topMoneyNum, 0.0);
        EXPECT_FALSE(Shown(&dlg->runCountDown->gameObject()));
    }
}

TEST_F(RunDlgTest, StartGameNowShowsTheCounterOfTheLevelsLimit) {
    struct Case {
        Enums::GameType type;
        int teaching;
        bool time, steps, teach, gameStart;
        bool clockRuns;  // the time counter counts; in the tutorial it waits
    };
    const Case cases[] = {
        {Enums::GameType::time, 4, true, false, false, false, true},
        {Enums::GameType::steps, 6, false, true, false, false, true},
        {Enums::GameType::time, 1, false, false, true, false, false},
        {Enums::GameType::time, 2, false, false, false, true, false},
        {Enums::GameType::time, 3, true, false, true, false, false},
    };
    scenes->allTime = 45;
    scenes->steps = 12;
    RunCountDown& clock = *dlg->runCountDown;
    StepsCountDown& moves = *dlg->stepsCountDown;
    for (const Case& c : cases) {
        scenes->gameType = c.type;
        AppData::instance().teaching = c.teaching;
        dlg->Init();
        hero->gameStart = false;
        clock.goTimeBool = false;
        clock.allTime2 = 1.0f;
        moves.steps = 1.0f;
        dlg->StartGame();
        world.Run(10);  // the camera settles first
        EXPECT_EQ(Shown(&clock.gameObject()), c.time) << c.teaching;
        EXPECT_EQ(Shown(&moves.gameObject()), c.steps) << c.teaching;
        EXPECT_EQ(Shown(dlg->teach), c.teach) << c.teaching;
        EXPECT_EQ(hero->gameStart, c.gameStart) << c.teaching;
        EXPECT_EQ(clock.goTimeBool, c.clockRuns) << c.teaching;
        // A counter that comes up starts from the level's full limit.
        if (c.time) {
            EXPECT_NEAR(clock.allTime2, 45.0f, 1.0f) << c.teaching;
        }
        if (c.steps) {
            EXPECT_FLOAT_EQ(moves.steps, 12.0f) << c.teaching;
        }
        EXPECT_TRUE(Shown(&dlg->nowLv->gameObject()));
    }
}

TEST_F(RunDlgTest, BossBarCountsDownAndGoesAwayAtZero) {
    dlg->ShowBossBlood(200);
    EXPECT_TRUE(Shown(dlg->bossBlood));
    dlg->ReduceBossBlood(50);
    world.Run(40);
    EXPECT_EQ(TextOf(dlg->bossBloodNolume), "50");
    EXPECT_NEAR(dlg->bossFillAm->fillAmount(), 0.25f, 1e-3f);
    EXPECT_TRUE(Shown(dlg->bossBlood));
    dlg->ReduceBossBlood(-20);
    EXPECT_EQ(dlg->bloodNolume1, 0.0f);
    world.Run(40);
    EXPECT_EQ(TextOf(dlg->bossBloodNolume), "0");  // never below 0
    EXPECT_FALSE(Shown(dlg->bossBlood));
}

// A guard of a boss-bar kind beside the boss (late levels mix them) neither takes the bar
// from the stronger boss nor moves it with its own hits; once the bar's holder is down, the
// next level's strongest claims it afresh.
TEST_F(RunDlgTest, BossBarFollowsTheStrongestAndOnlyItsHits) {
    const int guard = 0, boss = 0, next = 0;
    ASSERT_TRUE(dlg->ClaimBossBar(&guard, 581));
    dlg->ShowBossBlood(581);
    ASSERT_TRUE(dlg->ClaimBossBar(&boss, 1683));
    dlg->ShowBossBlood(1683);
    EXPECT_FALSE(dlg->ClaimBossBar(&next, 900));
    EXPECT_TRUE(dlg->HoldsBossBar(&boss));
    EXPECT_FALSE(dlg->HoldsBossBar(&guard));
    EXPECT_FALSE(dlg->HoldsBossBar(nullptr));
    EXPECT_EQ(TextOf(dlg->bossBloodNolume), "1683");
    dlg->ReduceBossBlood(0);
    world.Run(40);
    EXPECT_FALSE(Shown(dlg->bossBlood));
    EXPECT_FALSE(dlg->HoldsBossBar(&boss));
    EXPECT_TRUE(dlg->ClaimBossBar(&next, 900));
}

// Asked again while it pulses (the move counter asks every frame), the warning keeps its
// beat; hidden and shown again, it starts over.
TEST_F(RunDlgTest, RedWarningPulsesOnWhenAskedEveryFrame) {
    dlg->ShowRedWarning(true);
    EXPECT_TRUE(dlg->redWarning->IsPlaying("RedWarning"));
    for (int i = 0; i < 20; ++i) {
        world.Run(1);
        dlg->ShowRedWarning(true);
    }
    EXPECT_GT(dlg->redWarning->normalizedTime(), 0.25f);
    dlg->ShowRedWarning(false);
    EXPECT_FALSE(Shown(&dlg->redWarning->gameObject()));
    dlg->ShowRedWarning(true);
    EXPECT_LT(dlg->redWarning->normalizedTime(), 0.05f);
}

}  // namespace
