// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "screens/AddMoneyDlg.h"
#include "screens/ExitDlg.h"
#include "screens/NoticeDlg.h"
#include "screens/RankDlg.h"
#include "screens/RunScreenFixture.h"

namespace {

// Opens the small dialogs for money, exit, notice and rank and checks how they leave and what
// their buttons do. OpenAndLeave is the common path: show, run 30 steps, press the named button
// and step until the dialog is gone, with no other left open. Video answers are set before the
// press that asks for one. The last test needs no screens and runs in a world of its own.
class SmallDlgsTest : public game::testing::RunScreenFixture {
protected:
    // Opens the dialog, presses `button` and steps until it has left.
    template <class Dlg>
    void OpenAndLeave(const std::string& button) {
        Dlg* dlg = ui->ShowDlg<Dlg>();
        ASSERT_NE(dlg, nullptr);
        world.Run(30);
        EXPECT_TRUE(IsShown<Dlg>());
        Click(dlg->gameObject(), button);
        EXPECT_TRUE(RunUntil([this] { return !IsShown<Dlg>(); }, 200)) << button;
        EXPECT_FALSE(ui->IsShowDlg());
    }
};

TEST_F(SmallDlgsTest, EachOpensAndClosesCleanlyTwice) {
    // The second round shows that each dialog can be opened again after it has left.
    for (int round = 0; round < 2; ++round) {
        OpenAndLeave<AddMoneyDlg>("CloseBtn");
        OpenAndLeave<ExitDlg>("CloseBtn");
        OpenAndLeave<ExitDlg>("CancelBtn");
        OpenAndLeave<NoticeDlg>("CloseBtn");
        OpenAndLeave<RankDlg>("CloseBtn");
    }
    EXPECT_FALSE(world.quitRequested());
}

TEST_F(SmallDlgsTest, AddMoneyAsksForAVideoAndAddsNoMoney) {
    AppData::instance().moneyNum = 7;
    for (bool watched : {true, false}) {
        VideoOutcome(watched);
        // Emptied on each pass, because the whole list is compared below: one report and nothing
        // else.
        calls.clear();
        AddMoneyDlg* dlg = ui->ShowDlg<AddMoneyDlg>();
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->moneyText->text(), "+100");
        Click(dlg->gameObject(), "GetBtn");
        ASSERT_TRUE(FinishVideo());
        const std::string outcome = watched ? "complete" : "incomplete";
        EXPECT_EQ(calls,
                  (std::vector<std::string>{R"(5 adWatch {"adUnit":"additiveAD","adComplete":")" + outcome + "\"}"}));
        world.Run(40);
        EXPECT_TRUE(IsShown<AddMoneyDlg>());  // a second before it leaves
        EXPECT_TRUE(RunUntil([this] { return !IsShown<AddMoneyDlg>(); }, 200));
        // The dialog shows +100, yet the money stays at 7 whether or not the video was finished.
        EXPECT_EQ(AppData::instance().moneyNum, 7);
    }
}

TEST_F(SmallDlgsTest, ExitShowsItsPictureAndQuitsOnOk) {
    ExitDlg* dlg = ui->ShowDlg<ExitDlg>();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->id, Enums::DlgId::ExitDlg);
    EXPECT_TRUE(Shown(dlg->img));
    ui->HideDlg<ExitDlg>();
    // The picture's own switch is read while the dialog is hidden, so hiding must turn it off too.
    EXPECT_FALSE(dlg->img->activeSelf());
    dlg = ui->ShowDlg<ExitDlg>();
    Click(dlg->gameObject(), "OkBtn");
    EXPECT_TRUE(world.quitRequested());
}

// The dialog looks up its id by the name of its object. ExitPanel matches none, which is logged
// within the first step.
TEST(ExitDlgName, AnUnknownNameIsLogged) {
    engine::World world;
    std::vector<std::string> lines;
    const int listener =
        engine::AddLogListener([&](engine::LogLevel, const std::string& text) { lines.push_back(text); });
    engine::GameObject::Create(world, "ExitPanel").AddComponent<ExitDlg>();
    world.Step();
    // The listener refers to the local lines and must not outlive them.
    engine::RemoveLogListener(listener);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "未找到对应的DlgId:ExitPanel"), lines.end());
}

}  // namespace
