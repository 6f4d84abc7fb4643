// SPDX-License-Identifier: MIT
#include "screens/TipDlg.h"

#include <gtest/gtest.h>

#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "screens/RunScreenFixture.h"

namespace {

// Drives the tip dialog through a real world and checks its text, lifetime and touch behaviour.
// Show opens the dialog with a JSON parameter, and FramesShown steps the world until it closes, so
// its return value is the remaining lifetime in frames. The dialog object is reused: a pointer
// from an earlier Show stays in use after later ones.
class TipDlgTest : public game::testing::RunScreenFixture {
protected:
    TipDlg* Show(const nlohmann::json& param) { return ui->ShowDlg<TipDlg>(param); }
    // Frames until the tip is gone.
    int FramesShown() {
        int frames = 0;
        // The cap of 500 ends the loop for a tip that stays open; the count then fails the
        // caller's comparison instead of hanging the run.
        while (IsShown<TipDlg>() && frames < 500) {
            world.Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(TipDlgTest, ShowsTheTextFormOfTheMessage) {
    struct Case {
        nlohmann::json param;
        std::string shown;
    };
    const Case cases[] = {
        {{{"_text", "金钱不足!"}}, "金钱不足!"},
        {{{"_text", "currency shortage!"}}, "currency shortage!"},
        {{{"_text", 42}}, "42"},
        {{{"_text", 1.5}}, "1.5"},
        {{{"_text", true}}, "true"},
        {nlohmann::json::object(), ""},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        TipDlg* tip = Show(c.param);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->_text, c.shown) << c.param.dump();
        EXPECT_EQ(tip->mText->text(), c.shown) << c.param.dump();
        ui->HideDlg<TipDlg>();
    }
}

TEST_F(TipDlgTest, ClosesItselfAfterItsFrames) {
    TipDlg* tip = Show({{"_text", "暂未开放"}});
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(FramesShown(), 70);
    EXPECT_FALSE(tip->goBool);
    EXPECT_EQ(tip->goTime, 0);

    tip->showTime = 10;  // a template may set its own time
    Show({{"_text", "x"}});
    // The changed showTime outlives the close and applies to the next showing.
    EXPECT_EQ(FramesShown(), 10);
}

TEST_F(TipDlgTest, ASecondTipReplacesTheFirstAndStaysItsFullTime) {
    TipDlg* tip = Show({{"_text", "first"}});
    world.Run(50);
    Show({{"_text", "second"}});
    EXPECT_EQ(tip->mText->text(), "second");
    // The count restarts with the second message: 50 frames had passed, so a timer left running
    // would give 20 here.
    EXPECT_EQ(FramesShown(), 70);
}

TEST_F(TipDlgTest, LetsTouchesThrough) {
    TipDlg* tip = Show({{"_text", "tip"}});
    const std::vector<engine::Graphic*> graphics = tip->gameObject().GetComponentsInChildren<engine::Graphic>();
    ASSERT_FALSE(graphics.empty());
    for (const engine::Graphic* g : graphics) EXPECT_FALSE(g->raycastTarget) << g->gameObject().name();
}

}  // namespace
