// SPDX-License-Identifier: MIT
#include "screens/MainLayer.h"

#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "screens/RunScreenFixture.h"
#include "screens/SignInDlg.h"
#include "screens/SkinDlg.h"
#include "screens/TipDlg.h"
#include "ui/TopMoney.h"

namespace {

using Enums::UpType;

TEST(UpInfoFormulas, CostsAndValuesByLevel) {
    // Level 0 costs 100 and each level adds 1.45 times that: level 3 is 100 + 3 x 145 = 535.
    const int costs[] = {100, 245, 390, 535, 680, 825, 970, 1115};
    for (int lv = 0; lv < 8; ++lv) EXPECT_EQ(UpInfo::Cost(1.45f, lv), costs[lv]) << lv;
    struct Case {
        // The share of the level 0 value that one level adds, the level 0 value, and the expected
        // values from level 0 up. With 0.2 and 25 a level adds 5.
        float add;
        int basic;
        std::vector<int> values;
    };
    const Case cases[] = {
        {0.2f, 25, {25, 30, 35, 40}},
        {0.5f, 50, {50, 75, 100, 125}},
        {0.18f, 50, {50, 59, 68, 77, 86, 95}},  // 59, not 59.5
    };
    for (const Case& c : cases)
        for (std::size_t lv = 0; lv < c.values.size(); ++lv) {
            const int level = static_cast<int>(lv);
            EXPECT_EQ(UpInfo::Value(c.add, c.basic, level), c.values[lv]) << c.basic << " lv " << lv;
            // A gain is the step to the next level, so the last value listed has nothing to be
            // compared with.
            if (lv + 1 < c.values.size()) {
                EXPECT_EQ(UpInfo::Gain(c.add, c.basic, level), c.values[lv + 1] - c.values[lv]) << c.basic;
            }
        }
    // A level far beyond any play does not wrap around.
    EXPECT_GT(UpInfo::Cost(1.45f, 2000000000), 0);
}

// Starts with the home screen already shown. Tests write AppData directly, show the home screen
// again so that it picks the values up, then press its buttons by name.
class MainLayerTest : public game::testing::RunScreenFixture {
protected:
    void SetUp() override {
        // The base sets up the screens, so it has to run before the instance is looked up. A
        // failed ASSERT here keeps the test body from running.
        RunScreenFixture::SetUp();
        home = MainLayer::instance();
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(Shown(&home->gameObject()));
    }
    // Hides and shows the layer so that what it does on showing runs again with the current
    // AppData.
    void ShowHome() {
        ui->HideLayer("MainLayer");
        ui->ShowLayer("MainLayer");
    }
    // The lookup gives null while the tip is not shown, so false means either no tip or another
    // text.
    bool Tip(const std::string& text) {
        const BaseDlg* tip = ui->GetDlg("TipDlg", Enums::DlgId::TipDlg, true);
        return tip && tip->_param.value("_text", "") == text;
    }
    MainLayer* home = nullptr;
};

// Runs each way of upgrading from level 0, where the price is 100: with enough money, with a video
// watched to the end, and with one broken off. Money changes only in the two paying cases.
TEST_F(MainLayerTest, UpgradesPayWithMoneyOrAWatchedVideo) {
    struct Case {
        const char* button;
        double money;
        bool watched;
        UpType type;
        int level;     // expected after
        double after;  // money after
        // Null means that no call at all is expected.
        const char* event;
    };
    const Case cases[] = {
        {"AddAtkBtn", 100, true, UpType::atk, 1, 0, R"(5 atk {"atk":"0"})"},  // equal money pays
        {"AddHPBtn", 1000, true, UpType::hp, 1, 900, R"(5 hp {"hp":"0"})"},
        {"OffLineNo", 0, true, UpType::offLine, 1, 0, R"(5 offLine {"offLine":"0"})"},
        {"AtkNo", 50, false, UpType::atk, 0, 50, nullptr},  // a video not watched changes nothing
    };
    for (const Case& c : cases) {
        AppData& data = AppData::instance();
        // The record is shared by all cases, so the levels gained in the previous one are taken
        // back.
        data.atkLv = data.hpLv = data.offLineLv = 0;
        data.moneyNum = c.money;
        ShowHome();
        // Cleared after the home screen has shown, so the first call recorded belongs to the press
        // and not to the showing.
        calls.clear();
        ClearSounds();
        // The outcome has to be set before the press that may start the video.
        VideoOutcome(c.watched);
        Click(home->gameObject(), c.button);
        ASSERT_TRUE(FinishVideo());
        const int level = c.type == UpType::atk ? data.atkLv : c.type == UpType::hp ? data.hpLv : data.offLineLv;
        EXPECT_EQ(level, c.level) << c.button;
        EXPECT_EQ(data.moneyNum, c.after) << c.button;
        if (c.event) {
            ASSERT_FALSE(calls.empty()) << c.button;
            // The event carries the level the upgrade started from, hence "0" although the level
            // is 1 by now. Only the first call is compared; later ones are left open.
            EXPECT_EQ(calls.front(), c.event);
            EXPECT_GT(PlayCount(Enums::SoundId::LV_up), 0);
        } else {
            // The message is built only when the check fails, so front() is not called on an empty
            // list.
            EXPECT_TRUE(calls.empty()) << calls.front();
        }
    }
}

TEST_F(MainLayerTest, ShortMoneyShowsTheTipAndChangesNothing) {
    AppData& data = AppData::instance();
    // One short of the 100 that level 0 costs.
    data.moneyNum = 99;
    ShowHome();
    // Short money offers the video in place of the pay button.
    EXPECT_FALSE(Shown(home->upInfo.upAtkBtnList[0]));
    EXPECT_TRUE(Shown(home->upInfo.upAtkBtnList[1]));
    // The pay button is hidden, so Up is called directly to show that it checks the money itself.
    home->Up(UpType::atk);
    EXPECT_EQ(data.atkLv, 0);
    EXPECT_EQ(data.moneyNum, 99);
    EXPECT_TRUE(Tip("金钱不足!"));
    // The tip has to leave by itself, within 200 frames, before the next one is asked for.
    EXPECT_TRUE(RunUntil([&] { return !ui->GetDlg("TipDlg", Enums::DlgId::TipDlg, true); }, 200));
    // Changed between the two tips, so the second shows that the text follows the language at the
    // time of the call.
    data.languageType = Enums::LanguageType::English;
    home->NoMoney();
    EXPECT_TRUE(Tip("currency shortage!"));
}

TEST_F(MainLayerTest, TheUpgradeButtonsFollowTheMoneyCounter) {
    AppData& data = AppData::instance();
    data.moneyNum = 99;
    ShowHome();
    ASSERT_TRUE(Shown(home->upInfo.upAtkBtnList[1]));
    data.moneyNum = 150;  // paid from elsewhere while the home screen shows
    // The home screen is not shown again here: refreshing the counter alone must swap the video
    // button for the pay button, as 150 covers the 100.
    TopMoney::instance()->RefreshMoney();
    EXPECT_TRUE(Shown(home->upInfo.upAtkBtnList[0]));
    EXPECT_FALSE(Shown(home->upInfo.upAtkBtnList[1]));
}

TEST_F(MainLayerTest, ThePanelFollowsEachUpgrade) {
    AppData& data = AppData::instance();
    // Exactly the first two attack prices, 100 + 245, so the second is still affordable to the
    // last coin after one upgrade.
    data.moneyNum = 345;
    data.atkLv = 0;
    data.hpLv = 2;
    ShowHome();
    EXPECT_EQ(home->upInfo.upAtkMoney, 100);
    // Level 2 costs 100 + 2 x 145 = 390.
    EXPECT_EQ(home->upInfo.upHpMoney, 390);
    EXPECT_EQ(home->upInfo.upHpMoneyText->text(), "390");
    EXPECT_TRUE(Shown(home->upInfo.upAtkBtnList[0]));
    EXPECT_TRUE(Shown(home->upInfo.upHpBtnList[1])) << "345 is short of 390";
    // Health at level 2 is 50 + 2 x 25 = 100, and the next level adds another 25.
    EXPECT_EQ(home->upInfo.nowHp->text(), "100");
    EXPECT_EQ(home->upInfo.addHp->text(), "+25");
    EXPECT_EQ(home->upInfo.nowOffLine->text(), "+50");

    Click(home->gameObject(), "AddAtkBtn");
    EXPECT_EQ(data.moneyNum, 245);
    EXPECT_EQ(home->upInfo.upAtkMoney, 245);
    // The attack gain stays 5 at the new level, since each level adds the same 0.2 x 25.
    EXPECT_EQ(home->upInfo.addAtk->text(), "+5");
    EXPECT_TRUE(Shown(home->upInfo.upAtkBtnList[0])) << "245 pays 245";
    EXPECT_TRUE(Shown(&home->upInfo.upAnim->gameObject()));
    // The glow bursts over the attack column, and the pill shows the new attack at once.
    EXPECT_EQ(home->upInfo.upAnim->transform().localPosition().x, -230.0f);
    EXPECT_EQ(home->atkInfo.atkHpMoreText->text(), "x30");
    // The value counts up to the new level's and the glow goes again.
    world.Run(60);
    EXPECT_EQ(home->upInfo.nowAtk->text(), "30");
    EXPECT_FALSE(Shown(&home->upInfo.upAnim->gameObject()));
}

TEST_F(MainLayerTest, TheRunTakesTheHeroWeaponAndUpgrades) {
    AppData& data = AppData::instance();
    data.nowPlayerId = 0;  // health 50
    data.weaponId = 0;     // attack 25
    data.hpLv = 1;         // +25
    data.atkLv = 2;        // +10
    // Showing the home screen works out the run's health and attack and stores them in AppData.
    ShowHome();
    EXPECT_EQ(data.maxbloodVolume, 75.0f);
    EXPECT_EQ(data.atk, 35);
    // The layer's own hp and atk stay at the values of hero and weapon, without the upgrades: 50
    // against 75, and 25 against 35.
    EXPECT_EQ(home->hp, 50);
    EXPECT_EQ(home->atk, 25);
    // The pills read what the run gets, upgrades included; five and more as a number.
    EXPECT_EQ(home->hpInfo.atkHpMoreText->text(), "x75");
    EXPECT_EQ(home->atkInfo.atkHpMoreText->text(), "x35");
    // Entry 1 is the look with a number and entry 0 the one it replaces.
    EXPECT_TRUE(Shown(home->hpInfo.atkHpobjList[1]));
    EXPECT_FALSE(Shown(home->hpInfo.atkHpobjList[0]));
}

TEST_F(MainLayerTest, SettingsToggleTheRecord) {
    AppData& data = AppData::instance();
    // The presses below toggle, so the test depends on both starting switched on.
    ASSERT_TRUE(data.isEffectOn);
    ASSERT_TRUE(data.isMusicOn);
    Click(home->gameObject(), "SetBtn");
    EXPECT_TRUE(home->setAnim->IsPlaying("SetAnimShow"));
    world.Run(20);
    Click(home->gameObject(), "SoundBtn");
    // One button switches effects and music together. Entry 0 of the icon pair is the on look and
    // entry 1 the off look.
    EXPECT_FALSE(data.isEffectOn);
    EXPECT_FALSE(data.isMusicOn);
    EXPECT_FALSE(Shown(home->soundType[0]));
    EXPECT_TRUE(Shown(home->soundType[1]));
    Click(home->gameObject(), "SoundBtn");
    EXPECT_TRUE(data.isEffectOn);
    EXPECT_TRUE(data.isMusicOn);
    EXPECT_TRUE(Shown(home->soundType[0]));
    Click(home->gameObject(), "VibrationBtn");
    EXPECT_FALSE(data.isVibration);
    EXPECT_TRUE(Shown(home->vibrationType[1]));
    Click(home->gameObject(), "SetBtn");
    EXPECT_TRUE(home->setAnim->IsPlaying("SetAnimHide"));
    world.Run(20);
    // Coming home again takes the panel as closed: the next press opens it.
    Click(home->gameObject(), "SetBtn");
    ShowHome();
    // The name is set back although the last press opened the panel. A press plays the opposite
    // clip of the one named here, so the next one opens.
    EXPECT_EQ(home->setAnimName, "SetAnimHide");
    Click(home->gameObject(), "SetBtn");
    EXPECT_TRUE(home->setAnim->IsPlaying("SetAnimShow"));
}

TEST_F(MainLayerTest, ButtonsOpenTheGalleryAndTheCalendar) {
    Click(home->gameObject(), "SkinBtn");
    ASSERT_TRUE(IsShown<SkinDlg>());
    // Opened from home, the gallery is told that it was not reached through the calendar.
    EXPECT_EQ(ui->GetDlg<SkinDlg>(Enums::DlgId::SkinDlg, true)->_param, (nlohmann::json{{"signIn", false}}));
    Click(ui->GetDlg<SkinDlg>(Enums::DlgId::SkinDlg, true)->gameObject(), "ClostBtn");
    EXPECT_TRUE(RunUntil([&] { return !IsShown<SkinDlg>(); }));
    Click(home->gameObject(), "SignInBtn");
    ASSERT_TRUE(IsShown<SignInDlg>());
    // The calendar leaves by its own close button once its closing clip has played.
    Click(ui->GetDlg<SignInDlg>(Enums::DlgId::SignInDlg, true)->gameObject(), "ClostBtn");
    EXPECT_TRUE(RunUntil([&] { return !IsShown<SignInDlg>(); }));

    // The listener writes to this local vector, so it is removed further down, before the vector
    // goes out of scope.
    std::vector<std::string> logs;
    const int listener =
        engine::AddLogListener([&](engine::LogLevel, const std::string& line) { logs.push_back(line); });
    // An empty action is allowed: pressing the button then leaves a log line, which is looked for
    // below.
    home->BuyAct({}, Enums::BuyBtnType::buy, "800", "");
    EXPECT_TRUE(Shown(home->upAndBuyInfo[1]));
    EXPECT_EQ(home->buyNum->text(), "800");
    // Each look of the acquire button is a "BuyBtn"; the one shown is pressed.
    const auto pressBuy = [&](Enums::BuyBtnType kind) {
        // The enum value is the index into the looks. Pressing by name could not tell them apart.
        engine::GameObject* button = home->buyType[static_cast<std::size_t>(kind)];
        ASSERT_TRUE(Shown(button));
        button->GetComponent<engine::Button>()->Click();
    };
    pressBuy(Enums::BuyBtnType::buy);
    engine::RemoveLogListener(listener);
    EXPECT_NE(std::find(logs.begin(), logs.end(), "空..."), logs.end());
    int bought = 0;
    // The same panel with a real action: the press must run it exactly once.
    home->BuyAct([&] { ++bought; }, Enums::BuyBtnType::ad, "", "");
    pressBuy(Enums::BuyBtnType::ad);
    EXPECT_EQ(bought, 1);
    // Coming home shows the upgrades again.
    ShowHome();
    EXPECT_TRUE(Shown(home->upAndBuyInfo[0]));
    EXPECT_FALSE(Shown(home->upAndBuyInfo[1]));
}

TEST_F(MainLayerTest, ComingHomeEndsATry) {
    AppData& data = AppData::instance();
    data.tryType = Enums::TryType::Hero;
    // A try marked as used is dropped when the home screen shows.
    data.useTryBool = true;
    ShowHome();
    EXPECT_EQ(data.tryType, Enums::TryType::No);
    // A try chosen at home and not yet used stays for the run.
    data.tryType = Enums::TryType::Weapon;
    data.useTryBool = false;
    ShowHome();
    EXPECT_EQ(data.tryType, Enums::TryType::Weapon);
}

}  // namespace
