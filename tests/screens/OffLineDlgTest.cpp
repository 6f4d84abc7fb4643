// SPDX-License-Identifier: MIT
#include "screens/OffLineDlg.h"

#include <gtest/gtest.h>

#include "config/DatasInfo.h"
#include "core/App.h"
#include "core/LocalTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "run/RunDlg.h"
#include "screens/MainLayer.h"
#include "screens/OffLineIncome.h"
#include "screens/RunScreenFixture.h"
#include "services/AndroidSDK.h"

namespace {

using game::LocalTime;

// The event a video must leave in the call list when it is watched to the end; the next constant
// is the one for a video broken off or never answered.
const std::string kComplete = R"(5 adWatch {"adUnit":"additiveAD","adComplete":"complete"})";
const std::string kIncomplete = R"(5 adWatch {"adUnit":"additiveAD","adComplete":"incomplete"})";

// Shared by the dialog tests and, through the derived fixture, by the tests of the time away.
class OffLineDlgTest : public game::testing::RunScreenFixture {
protected:
    // Level and money are set before showing because the dialog fixes its amount then. Calls and
    // videos are cleared so that a test sees only what its own dialog causes.
    OffLineDlg* Open(int offLineLv, double money) {
        AppData::instance().offLineLv = offLineLv;
        AppData::instance().moneyNum = money;
        calls.clear();
        videos.clear();
        return ui->ShowDlg<OffLineDlg>();
    }
    // Both buttons must be enabled here and both disabled in Dead, so the two are not opposites:
    // with one of each, both return false.
    static bool Usable(const OffLineDlg& dlg) { return dlg.getBtn->interactable() && dlg.getBtnX->interactable(); }
    static bool Dead(const OffLineDlg& dlg) { return !dlg.getBtn->interactable() && !dlg.getBtnX->interactable(); }
    double Money() const { return AppData::instance().moneyNum; }
};

TEST_F(OffLineDlgTest, TheAmountFollowsTheOfflineLevelOnly) {
    // Each level adds 0.18 x 50 = 9, so level 5 gives 50 + 45 = 95.
    const int amounts[] = {50, 59, 68, 77, 86, 95};  // 59, not 59.5 or 60
    for (int lv = 0; lv < 6; ++lv) {
        EXPECT_EQ(OffLineDlg::Amount(lv), amounts[lv]) << lv;
        AppData::instance().switchTime = 99999;  // how long the player was away does not matter
        OffLineDlg* dlg = Open(lv, 0);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->moneyNum, amounts[lv]);
        EXPECT_EQ(dlg->moneyText->text(), "+" + std::to_string(amounts[lv]));
        EXPECT_TRUE(Usable(*dlg));
        // Hidden so that the next level opens the dialog anew and works out a new amount.
        ui->HideDlg<OffLineDlg>();
    }
    // The scene's tuning record wins over the defaults.
    DatasInfo& tuning = engine::GameObject::Create(world, "DatasInfo").AddComponent<DatasInfo>();
    tuning.basicOffLine = 100;
    tuning.addOffLineNum = 0.5f;
    // 100 x (1 + 3 x 0.5) = 250. No dialog is opened in between, so Amount reads the tuning record
    // at the moment it is called.
    EXPECT_EQ(OffLineDlg::Amount(3), 250);
}

TEST_F(OffLineDlgTest, CollectPaysTheAmountOnceAndCloses) {
    // Level 1 offers 59, so the 10 already owned become 69.
    OffLineDlg* dlg = Open(1, 10);
    ASSERT_NE(dlg, nullptr);
    ClearSounds();
    Click(dlg->gameObject(), "GetBtn");
    EXPECT_EQ(Money(), 69);
    EXPECT_TRUE(Dead(*dlg));
    EXPECT_EQ(Sounds().front(), Enums::SoundId::UIBtn);
    // Calls the handler directly, past the disabled button, so it is the dialog's own guard that
    // must refuse.
    dlg->BtnClickList(dlg->getBtnX->gameObject());  // a second press, even forced, pays nothing
    EXPECT_EQ(Money(), 69);
    EXPECT_TRUE(videos.empty());
    world.Run(40);
    EXPECT_TRUE(IsShown<OffLineDlg>());  // it waits a second before leaving
    ASSERT_TRUE(RunUntil([this] { return !IsShown<OffLineDlg>(); }, 200));
    EXPECT_EQ(Money(), 69);
}

TEST_F(OffLineDlgTest, TheHeroPreviewGivesWayWhileTheDialogIsUp) {
    engine::GameObject& preview = engine::GameObject::Create(world, "RewardPlayer");
    // Handed over before the dialog opens, since it hides the preview on showing.
    ui->rewardPlayer = &preview;
    OffLineDlg* dlg = Open(0, 0);
    EXPECT_FALSE(preview.activeSelf());
    Click(dlg->gameObject(), "GetBtn");
    ASSERT_TRUE(RunUntil([this] { return !IsShown<OffLineDlg>(); }, 200));
    EXPECT_TRUE(preview.activeSelf());

    preview.SetActive(false);  // hidden by someone else: it stays hidden
    Open(0, 0);
    ui->HideDlg<OffLineDlg>();
    // The dialog brings back only a preview that it hid itself.
    EXPECT_FALSE(preview.activeSelf());
    ui->rewardPlayer = nullptr;
}

// Level 2 offers 68, and the watched video doubles it to 136. The amount is checked again after
// the dialog has closed, so leaving must not pay a second time.
TEST_F(OffLineDlgTest, AWatchedVideoPaysTwice) {
    VideoOutcome(true);
    OffLineDlg* dlg = Open(2, 0);
    ASSERT_NE(dlg, nullptr);
    Click(dlg->gameObject(), "GetBtnX");
    EXPECT_EQ(videos, (std::vector<game::AdPlacement>{game::AdPlacement::RewardMultiplier}));
    ASSERT_TRUE(FinishVideo());
    EXPECT_EQ(Money(), 136);
    EXPECT_EQ(calls, (std::vector<std::string>{kComplete}));
    EXPECT_TRUE(Dead(*dlg));
    ASSERT_TRUE(RunUntil([this] { return !IsShown<OffLineDlg>(); }, 200));
    EXPECT_EQ(Money(), 136);
}

TEST_F(OffLineDlgTest, AVideoNotWatchedKeepsTheIncomeOnOffer) {
    VideoOutcome(false);
    OffLineDlg* dlg = Open(0, 5);
    ASSERT_NE(dlg, nullptr);
    Click(dlg->gameObject(), "GetBtnX");
    ASSERT_TRUE(FinishVideo());
    EXPECT_EQ(Money(), 5);
    EXPECT_EQ(calls, (std::vector<std::string>{kIncomplete}));
    EXPECT_TRUE(Usable(*dlg));
    // As long as the limit given to a collected dialog for closing, so an open offer does not run
    // out in that time.
    world.Run(200);
    EXPECT_TRUE(IsShown<OffLineDlg>());
    Click(dlg->gameObject(), "GetBtn");
    // The offer is still whole after the failed video: 5 + 50 = 55.
    EXPECT_EQ(Money(), 55);
    ASSERT_TRUE(RunUntil([this] { return !IsShown<OffLineDlg>(); }, 200));
}

TEST_F(OffLineDlgTest, AVideoStillPlayingHoldsTheButtonsAndAnUnansweredOneFreesThem) {
    // The video lasts one second, so it is still showing after the 30 frames below.
    VideoOutcome(true, 1.0f);
    OffLineDlg* dlg = Open(0, 0);
    ASSERT_NE(dlg, nullptr);
    Click(dlg->gameObject(), "GetBtnX");
    world.Run(30);
    EXPECT_TRUE(Ads().videoShowing());
    EXPECT_TRUE(Dead(*dlg));
    ASSERT_TRUE(FinishVideo(60));
    // Twice the 50 of level 0.
    EXPECT_EQ(Money(), 100);
    ASSERT_TRUE(RunUntil([this] { return !IsShown<OffLineDlg>(); }, 200));

    // A device without the native SDK never answers: the buttons come back.
    engine::Settings::Get().Set("sdk.native", false);
    // Replaces the fixture's SDK object, so the next video request goes to one with the native
    // side switched off.
    sdk->baseSDK = std::make_unique<AndroidSDK>(world);
    dlg = Open(0, 0);
    Click(dlg->gameObject(), "GetBtnX");
    world.Run(3);
    EXPECT_TRUE(Usable(*dlg));
    // No answer is reported in the same way as a video broken off.
    EXPECT_EQ(calls, (std::vector<std::string>{kIncomplete}));
    // The request was settled as incomplete, so a late "true" must find nobody waiting for it.
    sdk->OnAdCallBack("true");  // an answer after that pays nothing
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(IsShown<OffLineDlg>());
}

// The shell, the watcher and the home screen together: time away opens the dialog at the
// home screen once the bank reaches the threshold, time spent playing is not banked, and a
// run holds the dialog back until the home screen shows again.
class OffLineIncomeTest : public OffLineDlgTest {
protected:
    void SetUp() override {
        OffLineDlgTest::SetUp();
        // The clock reads the field at every call, so a test moves time by changing now. The
        // source captures the fixture and must be taken out again in TearDown.
        LocalTime::SetSource([this] { return now; });
        app = &engine::GameObject::Create(world, "App").AddComponent<App>();
    }
    void TearDown() override {
        LocalTime::SetSource(nullptr);
        OffLineDlgTest::TearDown();
    }
    // Kept out of SetUp so that a test can set the time of the last quit first. The step lets the
    // watcher deal with the home screen already showing.
    void Bind() {
        game::BindOffLineIncome(world, *app);
        world.Step();
    }
    // The player left `seconds` ago and the game has focus again.
    void ComeBackAfter(int seconds) {
        // The clock stands still; the time of leaving is dated back instead.
        AppData::instance().beginSwitchTime = LocalTime::Format(now - std::chrono::seconds(seconds));
        world.BroadcastApplicationFocus(true);
        world.Run(2);
    }
    void ShowHomeAgain() {
        ui->HideLayer("MainLayer");
        // A frame passes while the layer is hidden, so whatever looks once a frame sees it go and
        // come back.
        world.Step();
        ui->ShowLayer("MainLayer");
        world.Run(2);
    }
    // The seconds away that have been counted but not yet turned into an offer.
    std::uint64_t Bank() const { return AppData::instance().switchTime; }
    LocalTime::DateTime now = Utils::MakeDateTime(2026, 5, 1, 12, 0, 0);
    App* app = nullptr;
};

TEST_F(OffLineIncomeTest, TheFirstHomeScreenCountsTheTimeSinceTheLastQuit) {
    // Twenty minutes are 1200 seconds, above the default threshold of 600, so one absence is
    // enough.
    AppData::instance().beginSwitchTime = LocalTime::Format(now - std::chrono::minutes(20));
    Bind();
    EXPECT_TRUE(IsShown<OffLineDlg>());
    EXPECT_EQ(Bank(), 0u);
}

TEST_F(OffLineIncomeTest, TheDialogOpensOnceTheBankReachesTheThreshold) {
    Bind();  // a fresh stamp: nothing counted
    EXPECT_FALSE(IsShown<OffLineDlg>());
    ComeBackAfter(599);
    EXPECT_FALSE(IsShown<OffLineDlg>());
    // One second short: the time is kept and no dialog opens.
    EXPECT_EQ(Bank(), 599u);

    // The absences add up: 599 + 1 = 600, and reaching the threshold exactly is enough.
    ComeBackAfter(1);
    EXPECT_TRUE(IsShown<OffLineDlg>());
    EXPECT_EQ(Bank(), 0u);  // each opening offers the income once

    // The scene's tuning sets the threshold.
    ui->HideDlg<OffLineDlg>();
    // Added after the binding, so the threshold must be looked up when the time is checked.
    engine::GameObject::Create(world, "DatasInfo").AddComponent<DatasInfo>().offLineTimeReward = 60;
    ComeBackAfter(60);
    EXPECT_TRUE(IsShown<OffLineDlg>());
}

TEST_F(OffLineIncomeTest, TimeSpentPlayingIsNotBanked) {
    Bind();
    // Only the clock moves; no focus event comes, so the 30 minutes must not count as time away.
    // The home screen is shown twice to catch time that would be banked at the second showing
    // only.
    now += std::chrono::minutes(30);  // a long session of runs between home screens
    ShowHomeAgain();
    ShowHomeAgain();
    EXPECT_EQ(Bank(), 0u);
    EXPECT_FALSE(IsShown<OffLineDlg>());
}

TEST_F(OffLineIncomeTest, NoDialogDuringARunTheSecondsStayBanked) {
    Bind();
    ui->ShowDlg<RunDlg>();
    // 900 seconds are above the threshold, so only the open run dialog holds the offer back.
    ComeBackAfter(900);
    EXPECT_FALSE(IsShown<OffLineDlg>());
    EXPECT_EQ(Bank(), 900u);

    ui->HideDlg<RunDlg>();
    // Ending the run is followed by a new showing of the home screen, which offers the banked
    // seconds without another absence.
    ShowHomeAgain();
    EXPECT_TRUE(IsShown<OffLineDlg>());
    EXPECT_EQ(Bank(), 0u);
}

}  // namespace
