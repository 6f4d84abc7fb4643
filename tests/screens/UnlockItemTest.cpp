// SPDX-License-Identifier: MIT
#include "screens/UnlockItem.h"

#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/EffectItem.h"
#include "screens/HeroItem.h"
#include "screens/MainLayer.h"
#include "screens/RunScreenFixture.h"
#include "screens/SignInDlg.h"
#include "screens/WeaponItem.h"
#include "ui/TopMoney.h"

namespace {

// Walks the home screen's hero, weapon and effect items through locking, buying, trying and
// equipping. A test first writes AppData, then calls ShowHome, clicks an item, and presses the
// acquire button on the panel that opens. Results are read back both from AppData, which holds
// ownership and the equipped ids, and from the widgets. Unlocking plays an animation first, so
// tests wait with RunUntil before checking ownership.
class UnlockItemTest : public game::testing::RunScreenFixture {
protected:
    void SetUp() override {
        RunScreenFixture::SetUp();
        home = MainLayer::instance();
        ASSERT_NE(home, nullptr);
        // The accessors below index without a range check, so these sizes have to hold for the
        // fixed indices in the tests. A failed assertion in SetUp keeps the test body from
        // running.
        ASSERT_EQ(home->heroEffectInfo.heroItemList.size(), 6u);
        ASSERT_EQ(home->heroEffectInfo.weaponItemList.size(), 7u);
        ASSERT_EQ(home->heroEffectInfo.effectItemList.size(), 6u);
    }
    // Closes and reopens the layer, so that the screen is opened again after a test has changed
    // AppData.
    void ShowHome() {
        ui->HideLayer("MainLayer");
        ui->ShowLayer("MainLayer");
    }
    HeroItem& hero(int i) { return *home->heroEffectInfo.heroItemList[static_cast<std::size_t>(i)]; }
    WeaponItem& weapon(int i) { return *home->heroEffectInfo.weaponItemList[static_cast<std::size_t>(i)]; }
    EffectItem& effect(int i) { return *home->heroEffectInfo.effectItemList[static_cast<std::size_t>(i)]; }
    bool Panel(Enums::MainBtnType type) { return Shown(home->upAndBuyInfo[static_cast<std::size_t>(type)]); }
    // Presses the acquire button of the look the panel shows.
    void PressBuy(Enums::BuyBtnType kind) {
        engine::GameObject* button = home->buyType[static_cast<std::size_t>(kind)];
        // A fatal assertion in a helper leaves just the helper: the click is skipped, but the
        // calling test continues.
        ASSERT_TRUE(Shown(button)) << static_cast<int>(kind);
        button->GetComponent<engine::Button>()->Click();
    }
    MainLayer* home = nullptr;
};

TEST_F(UnlockItemTest, ANewRecordOwnsAndEquipsTheFirstOfEachKind) {
    // The casts give the three item classes one common pointer type, which the braced list needs.
    // In these items lockBool true means owned.
    for (game::UnlockItem* item : {static_cast<game::UnlockItem*>(&hero(0)), static_cast<game::UnlockItem*>(&weapon(0)),
                                   static_cast<game::UnlockItem*>(&effect(0))}) {
        // The weapon and effect lists sit on hidden tabs.
        EXPECT_TRUE(item->lockBool);
        EXPECT_TRUE(item->select->activeSelf());
        EXPECT_FALSE(item->lockObj->activeSelf());
    }
    // Badges by how a locked hero is obtained: sign-in, money with its price, video.
    EXPECT_TRUE(Shown(hero(1).lockObj));
    EXPECT_TRUE(Shown(hero(1).objType[0]));
    EXPECT_TRUE(Shown(hero(3).objType[1]));
    EXPECT_EQ(hero(3).buyNum->text(), "2000");
    EXPECT_TRUE(Shown(hero(5).objType[2]));
    EXPECT_FALSE(Shown(hero(5).objType[1]));
    // A sign-in item names its day; owned items show no way of getting them.
    EXPECT_EQ(hero(1).signDay->text(), "第3天");
    EXPECT_EQ(hero(2).signDay->text(), "第5天");
    for (engine::GameObject* badge : hero(0).objType) EXPECT_FALSE(Shown(badge));
    // Trail effects show a picture of their look.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(effect(i).transform().Find("Icon")->gameObject().GetComponent<engine::Image>()->spriteName(),
                  "trail_" + std::to_string(i));
}

// The acquire button of a sign-in item leads to the calendar that grants it.
TEST_F(UnlockItemTest, ASignInItemsButtonOpensTheCalendar) {
    ShowHome();
    Click(hero(1).gameObject(), "HeroItem1");
    // Selecting the item copies its day to the panel, which is checked before the button is
    // pressed.
    EXPECT_EQ(home->signDay->text(), "第3天");
    PressBuy(Enums::BuyBtnType::signIn);
    EXPECT_TRUE(IsShown<SignInDlg>());
}

TEST_F(UnlockItemTest, BuyingAHeroWithItsExactPriceUnlocksAndEquipsIt) {
    AppData& data = AppData::instance();
    // Exactly the price, so the comparison with the money held must accept equality.
    data.moneyNum = 2000;
    ShowHome();
    Click(hero(3).gameObject(), "HeroItem3");
    EXPECT_TRUE(Panel(Enums::MainBtnType::buy));
    EXPECT_TRUE(Shown(hero(3).lockSelect));
    EXPECT_EQ(home->buyNum->text(), "2000");
    // Drops what opening the screen and selecting the item reported, so that calls.front() below
    // is the purchase's own report.
    calls.clear();
    PressBuy(Enums::BuyBtnType::buy);
    hero(3).ActBuy();  // a second press while the unlock plays
    // The money is taken at the press, before the animation ends, and just once: a second charge
    // would move the balance away from 0. Ownership follows later, which is why lockBool2 and the
    // animation are checked first.
    EXPECT_EQ(data.moneyNum, 0.0);
    EXPECT_TRUE(hero(3).lockBool2);
    EXPECT_TRUE(hero(3).lockAnim->isPlaying());
    ASSERT_TRUE(RunUntil([&] { return data.lockPlayerBool[3]; }, 120));
    // The unlock equips as well: the hero's id and health move into AppData, the panel changes
    // from buy to upgrade, and the selection mark leaves hero 0.
    EXPECT_EQ(data.nowPlayerId, 3);
    EXPECT_EQ(data.maxbloodVolume, 85.0f);
    EXPECT_TRUE(Panel(Enums::MainBtnType::up));
    EXPECT_TRUE(Shown(hero(3).select));
    EXPECT_FALSE(Shown(hero(0).select));
    for (engine::GameObject* badge : hero(3).objType) EXPECT_FALSE(Shown(badge));
    // The money counter follows the purchase.
    world.Run(40);
    EXPECT_EQ(TopMoney::instance()->moneyNum->text(), "0");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), R"(5 skinUnlock {"skin":"3"})");
}

TEST_F(UnlockItemTest, ShortMoneyBuysNothing) {
    AppData& data = AppData::instance();
    // One below the 600 that effect 2 costs, the nearest amount that must be refused.
    data.moneyNum = 599;
    ShowHome();
    Click(home->gameObject(), "EffectBtn");
    Click(effect(2).gameObject(), "EffectItem2");
    PressBuy(Enums::BuyBtnType::buy);
    // Long enough for a wrongly started unlock to show itself before the money and ownership are
    // checked.
    world.Run(60);
    EXPECT_EQ(data.moneyNum, 599.0);
    EXPECT_FALSE(data.unLockTailBool[2]);
    const BaseDlg* tip = ui->GetDlg("TipDlg", Enums::DlgId::TipDlg, true);
    ASSERT_NE(tip, nullptr);
    // The refusal is read from the parameter passed to the tip, so the check does not depend on
    // the tip still being visible.
    EXPECT_EQ(tip->_param.value("_text", ""), "金钱不足!");
}

TEST_F(UnlockItemTest, AnEffectBoughtLeavesTheHeroStatsAlone) {
    AppData& data = AppData::instance();
    data.moneyNum = 600;
    ShowHome();
    // Both stats are noted before the purchase, because the test demands that they stay unchanged
    // rather than reach a certain number.
    const float health = data.maxbloodVolume;
    const int attack = data.atk;
    Click(home->gameObject(), "EffectBtn");
    // Opening the effect tab swaps the shown list: index 2 appears and index 0 goes away.
    EXPECT_TRUE(Shown(home->heroEffectInfo.heroEffectList[2]));
    EXPECT_FALSE(Shown(home->heroEffectInfo.heroEffectList[0]));
    Click(effect(2).gameObject(), "EffectItem2");
    PressBuy(Enums::BuyBtnType::buy);
    ASSERT_TRUE(RunUntil([&] { return data.unLockTailBool[2]; }, 120));
    EXPECT_EQ(data.tailId, 2);
    EXPECT_EQ(data.moneyNum, 0.0);
    EXPECT_EQ(data.maxbloodVolume, health);
    EXPECT_EQ(data.atk, attack);
}

TEST_F(UnlockItemTest, AWatchedVideoLendsAWeaponForOneRun) {
    AppData& data = AppData::instance();
    // The unwatched round comes first. The checks after the loop rely on the state left by the
    // watched round, so the order matters.
    for (bool watched : {false, true}) {
        // Clears any earlier try, so that each round's result comes from its own video.
        data.tryType = Enums::TryType::No;
        ShowHome();
        // The outcome is chosen before the press that requests the video.
        VideoOutcome(watched);
        Click(home->gameObject(), "WeaponBtn");
        Click(weapon(5).gameObject(), "WeaponItem5");
        EXPECT_TRUE(Panel(Enums::MainBtnType::buy));
        PressBuy(Enums::BuyBtnType::ad);
        ASSERT_TRUE(FinishVideo());
        EXPECT_EQ(data.tryType, watched ? Enums::TryType::Weapon : Enums::TryType::No) << watched;
        EXPECT_EQ(Panel(Enums::MainBtnType::tryIng), watched);
    }
    EXPECT_EQ(data.tryId, 5);
    ASSERT_FALSE(videos.empty());
    EXPECT_EQ(videos.back(), game::AdPlacement::Weapon);
    // Pressed again, the try under way is shown; nothing is owned or equipped by it.
    Click(weapon(5).gameObject(), "WeaponItem5");
    EXPECT_TRUE(Panel(Enums::MainBtnType::tryIng));
    EXPECT_EQ(data.weaponId, 0);
    // The ownership list may be shorter than the weapon list; an index past its end counts as not
    // owned, just like a false entry.
    EXPECT_TRUE(data.unLockWeaponBool.size() <= 5 || !data.unLockWeaponBool[5]);
}

TEST_F(UnlockItemTest, AnOwnedItemPressedIsEquipped) {
    AppData& data = AppData::instance();
    // Weapon 1 is owned but not equipped, so a press should equip it without a purchase.
    data.unLockWeaponBool = {true, true, false, false, false};
    ShowHome();
    Click(home->gameObject(), "WeaponBtn");
    Click(weapon(1).gameObject(), "WeaponItem1");
    EXPECT_EQ(data.weaponId, 1);
    EXPECT_EQ(data.atk, 30);
    EXPECT_TRUE(Shown(weapon(1).select));
    EXPECT_FALSE(Shown(weapon(0).select));
    EXPECT_TRUE(Panel(Enums::MainBtnType::up));
    // A sign-in hero offers the calendar and its button does nothing.
    Click(home->gameObject(), "HeroBtn");
    Click(hero(1).gameObject(), "HeroItem1");
    PressBuy(Enums::BuyBtnType::signIn);
    // Pressing the button grants nothing by itself: hero 1 stays locked and hero 0 stays equipped.
    EXPECT_FALSE(data.lockPlayerBool[1]);
    EXPECT_EQ(data.nowPlayerId, 0);
}

}  // namespace
