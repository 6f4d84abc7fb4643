// SPDX-License-Identifier: MIT
#include "screens/SkinDlg.h"

#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "screens/ExitDlg.h"
#include "screens/MainLayer.h"
#include "screens/RunScreenFixture.h"
#include "screens/SkinItem.h"
#include "screens/TipDlg.h"

namespace {

// Checks the dialog in which heroes are chosen, bought and put in use, by clicking its items and
// buttons. Money, owned heroes and the hero in use are read from the global AppData, the rest from
// what the widgets show. The chosen hero decides whether play, buy or a sign-in hint appears. A
// purchase takes the money at the press, while ownership and use follow some steps later, so the
// tests step the world in between.
class SkinDlgTest : public game::testing::RunScreenFixture {
protected:
    SkinDlg* Open() {
        ui->ShowDlg<SkinDlg>(nlohmann::json{{"signIn", false}});
        world.Run(2);
        return SkinDlg::instance();
    }
    // An id outside the list makes at() throw, which fails the test instead of reading past the
    // end.
    SkinItem* Item(SkinDlg& dlg, int id) { return dlg.skinItemList.at(static_cast<std::size_t>(id)); }
};

TEST_F(SkinDlgTest, ListsEveryHeroWithWhatItCostsOrWhereItComesFrom) {
    SkinDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ASSERT_EQ(dlg->skinItemList.size(), 6u);
    EXPECT_FALSE(Shown(Item(*dlg, 0)->lockObj));
    EXPECT_TRUE(Shown(Item(*dlg, 0)->use));
    EXPECT_EQ(Item(*dlg, 0)->nameText->text(), "忍者小子");
    EXPECT_EQ(Item(*dlg, 0)->hpText->text(), "50");
    // Locked heroes say how they come: a sign-in day, a price, a try on the home screen.
    EXPECT_TRUE(Shown(Item(*dlg, 1)->lockObj));
    // Hero 1 is the reward of sign-in index 2, and the text counts days from 1.
    EXPECT_EQ(Item(*dlg, 1)->wayText->text(), "第3天");
    EXPECT_EQ(Item(*dlg, 3)->wayText->text(), "2000");
    EXPECT_EQ(Item(*dlg, 5)->wayText->text(), "免费试用");
    EXPECT_TRUE(Shown(dlg->playBtn));
    EXPECT_FALSE(Shown(dlg->buyBtn));

    Click(Item(*dlg, 1)->gameObject(), "SkinItem1");
    EXPECT_TRUE(Shown(dlg->sing_In));
    EXPECT_NE(dlg->singInText->text().find("第3天"), std::string::npos) << dlg->singInText->text();
    EXPECT_FALSE(Shown(dlg->buyBtn));
    EXPECT_FALSE(Shown(dlg->playBtn));
}

TEST_F(SkinDlgTest, BuyingTakesThePriceOnceThenOpensTheLockAndPutsTheHeroInUse) {
    AppData& data = AppData::instance();
    data.moneyNum = 2000;  // exactly the price
    SkinDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    Click(Item(*dlg, 3)->gameObject(), "SkinItem3");
    ASSERT_TRUE(Shown(dlg->buyBtn));
    EXPECT_EQ(dlg->butPricet->text(), "2000");
    Click(dlg->gameObject(), "BuyBtn");
    EXPECT_EQ(data.moneyNum, 0.0);
    // A second press while the lock opens finds the button disabled.
    EXPECT_FALSE(dlg->buyBtn->GetComponent<engine::Button>()->interactable());
    // A true entry in lockPlayerBool means that the hero is owned, despite the name.
    EXPECT_TRUE(RunUntil([&] { return data.lockPlayerBool[3]; }));
    // Read again after the lock has opened, to show that its end does not charge a second time.
    EXPECT_EQ(data.moneyNum, 0.0);
    EXPECT_EQ(data.nowPlayerId, 3);
    EXPECT_FALSE(Shown(Item(*dlg, 3)->lockObj));
    EXPECT_TRUE(Shown(Item(*dlg, 3)->use));
    EXPECT_FALSE(Shown(Item(*dlg, 0)->use));
    EXPECT_TRUE(Shown(dlg->playBtn));
}

TEST_F(SkinDlgTest, TooLittleMoneyChangesNothing) {
    AppData& data = AppData::instance();
    // One below the price of 2000, the closest amount that must be refused.
    data.moneyNum = 1999;
    SkinDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    Click(Item(*dlg, 3)->gameObject(), "SkinItem3");
    Click(dlg->gameObject(), "BuyBtn");
    // Leaves time for a delayed purchase to show itself before the record is checked.
    world.Run(60);
    EXPECT_EQ(data.moneyNum, 1999.0);
    EXPECT_FALSE(data.lockPlayerBool[3]);
    EXPECT_EQ(data.nowPlayerId, 0);
    EXPECT_TRUE(IsShown<TipDlg>());
}

// Back (Escape, a gamepad's B, the phone's back key) presses the top dialog's own close
// button; with nothing open on the home screen it asks before leaving.
TEST_F(SkinDlgTest, BackClosesTheTopDialogAndOnHomeAsksToLeave) {
    ASSERT_NE(Open(), nullptr);
    ui->Back();
    EXPECT_TRUE(RunUntil([&] { return !IsShown<SkinDlg>(); }));
    ui->Back();
    EXPECT_TRUE(IsShown<ExitDlg>());
    // Back on the exit dialog counts as staying: it closes and no quit is requested.
    ui->Back();
    EXPECT_TRUE(RunUntil([&] { return !IsShown<ExitDlg>(); }));
    EXPECT_FALSE(world.quitRequested());
}

}  // namespace
