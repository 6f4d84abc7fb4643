// SPDX-License-Identifier: MIT
#include "screens/SignInDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigAssets.h"
#include "config/SignInCalendar.h"
#include "config/SignInConfig.h"
#include "core/LocalTime.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/MainLayer.h"
#include "screens/RunScreenFixture.h"
#include "screens/SignInItem.h"

namespace {

using Calendar = game::SignInCalendar;

// Checks the daily sign-in from the calendar's rules up to the dialog that pays the reward.
// RollDay brings the record to a date key, ClaimDue tells whether a reward waits, and RewardOf and
// VideoOffered depend on the day and on whether the first cycle is over. All of them work on
// AppData: myTime is the last accepted day, yesDay the place in the six-day cycle counted from 0,
// dayHaveOk its claims, yesDayAll the running count of days and maxBool the end of the first
// cycle. The dialog tests claim through buttons and videos and look at that same record.
class SignInCalendarTest : public ::testing::Test {
protected:
    // These tests have no screen fixture to set the asset path, and the reward test reads the
    // shared configuration.
    static void SetUpTestSuite() { engine::Paths::SetAssets(GAME_SOURCE_DIR "/assets"); }
};

// The calendar's day check and claim state over record states and dates.
TEST_F(SignInCalendarTest, TheDayCheckMovesOnOnlyOnALaterDayAfterAClaim) {
    // The fields from myTime to today go in, as the stored record and the clock's date; the want
    // fields are what RollDay must leave behind, and what names the row in a failure.
    struct Case {
        const char* what;
        std::string myTime;
        int yesDay;
        std::vector<bool> claimed;
        bool maxBool;
        std::string today;
        int wantDay;
        int wantAll;
        bool wantMax;
        std::string wantTime;
        bool wantDue;
    };
    const std::vector<bool> none(6, false);
    const std::vector<bool> first{true, false, false, false, false, false};
    const std::vector<bool> all(6, true);
    // The day moves on only if the current one is claimed and today is later. Claimed on 20261223
    // and checked on 20261224, yesDay and yesDayAll both go from 0 to 1. A day left unclaimed from
    // the 1st to the 23rd still waits as day 2. After day 5 the place wraps to 0, the claims are
    // cleared and maxBool is set.
    const Case cases[] = {
        {"new record", "myTime", 0, none, false, "20261223", 0, 0, false, "20261223", true},
        {"claimed, same day", "20261223", 0, first, false, "20261223", 0, 0, false, "20261223", false},
        {"claimed, next day", "20261223", 0, first, false, "20261224", 1, 1, false, "20261224", true},
        {"unclaimed for days",
         "20261201",
         2,
         {true, true, false, false, false, false},
         false,
         "20261223",
         2,
         0,
         false,
         "20261223",
         true},
        {"over the new year", "20261231", 0, first, false, "20270101", 1, 1, false, "20270101", true},
        {"last day claimed", "20261223", 5, all, false, "20261224", 0, 1, true, "20261224", true},
        {"clock set back", "20261223", 0, first, false, "20261222", 0, 0, false, "20261223", false},
        {"clock set back a year", "20261223", 0, first, false, "20251224", 0, 0, false, "20261223", false},
        {"key of an older save", "2026121", 0, first, false, "20261201", 1, 1, false, "20261201", true},
        {"damaged key", "20261350", 0, first, false, "20261223", 1, 1, false, "20261223", true},
        {"key of a year out of range", "30001223", 0, first, false, "20261223", 1, 1, false, "20261223", true},
        // A clock that reads a year out of range is at fault: no day passes, nothing is lost.
        {"clock far ahead", "20261223", 0, first, false, "99991224", 0, 0, false, "20261223", false},
        {"clock before 1970", "20261223", 0, first, false, "19000101", 0, 0, false, "20261223", false},
    };
    for (const Case& c : cases) {
        AppData data = AppData::CreateFresh();
        // A stored key that is no usable date counts as an earlier day. With 20261350 stored and
        // day 0 claimed, the record moves on to day 1 and takes today's key, so a bad key does not
        // hold back later days.
        data.myTime = c.myTime;
        data.yesDay = c.yesDay;
        data.dayHaveOk = c.claimed;
        data.maxBool = c.maxBool;
        // Cleared here so that the check below proves RollDay sets it on each row, whether or not
        // the day moves.
        data.first = false;
        Calendar::RollDay(data, c.today);
        EXPECT_EQ(data.yesDay, c.wantDay) << c.what;
        EXPECT_EQ(data.yesDayAll, c.wantAll) << c.what;
        EXPECT_EQ(data.maxBool, c.wantMax) << c.what;
        EXPECT_EQ(data.myTime, c.wantTime) << c.what;
        EXPECT_EQ(Calendar::ClaimDue(data), c.wantDue) << c.what;
        EXPECT_TRUE(data.first) << c.what;
        // Claims left over from the finished cycle would make the days of the new one look taken.
        if (c.wantMax) {
            EXPECT_EQ(data.dayHaveOk, none) << c.what;
        }
    }
}

TEST_F(SignInCalendarTest, KeysAreDatesThatNeverShareAKey) {
    EXPECT_EQ(Calendar::DayKey(2026, 1, 5), "20260105");
    // Without padding 21 January and 1 December would both read 2026121.
    EXPECT_NE(Calendar::DayKey(2026, 1, 21), Calendar::DayKey(2026, 12, 1));
    // The time of day plays no part: a second before midnight still belongs to the 1st.
    EXPECT_EQ(Calendar::DayKey(Utils::MakeDateTime(2026, 12, 1, 23, 59, 59)), "20261201");
    // 20261301 and 20260230 have eight digits but name a month 13 and a 30 February, so length
    // alone is not enough. The 29 February below is accepted because 2024 is a leap year.
    for (const char* bad : {"myTime", "2026121", "20261301", "20260230", "2026-1-1", ""})
        EXPECT_FALSE(Calendar::IsDayKey(bad)) << bad;
    EXPECT_TRUE(Calendar::IsDayKey("20240229"));
}

TEST_F(SignInCalendarTest, RewardsFollowTheTableInTheFirstCycleAndGrowAfterIt) {
    const SignInConfig& table = game::ConfigAssets::SharedLoaded().signInConfig;
    ASSERT_EQ(table.infos.size(), 6u);
    struct Want {
        // 0 is money, 1 a hero and 2 an effect. For a hero or an effect, item is its index; for
        // money it is -1.
        int type;
        int num;
        int item;
    };
    // Day 1 effect 1, days 2 and 4 heroes 1 and 2, money on the others.
    const Want first[] = {{0, 100, -1}, {2, 1, 1}, {1, 1, 1}, {0, 300, -1}, {1, 2, 2}, {0, 500, -1}};
    AppData data = AppData::CreateFresh();
    for (int i = 0; i < 6; ++i) {
        const Calendar::Reward r = Calendar::RewardOf(data, table.infos[static_cast<std::size_t>(i)]);
        EXPECT_EQ(r.type, first[i].type) << i;
        EXPECT_EQ(r.num, first[i].num) << i;
        EXPECT_EQ(r.item, first[i].item) << i;
    }
    data.maxBool = true;
    // Once the first cycle is over each day pays money, 100 times the sum of its index and
    // yesDayAll. With 6 days counted, index 0 pays 600 and index 5 pays 1100.
    data.yesDayAll = 6;
    for (int i = 0; i < 6; ++i) {
        const Calendar::Reward r = Calendar::RewardOf(data, table.infos[static_cast<std::size_t>(i)]);
        EXPECT_EQ(r.type, 0) << i;
        EXPECT_EQ(r.num, (i + 6) * 100) << i;
    }
    // Index 2 pays (2 + 6) * 100 = 800, and the true asks for the doubled amount of a watched
    // video.
    EXPECT_EQ(Calendar::MoneyOf(Calendar::RewardOf(data, table.infos[2]), true), 1600);
    // A damaged count pays the most an amount holds instead of wrapping below zero.
    data.yesDayAll = 2000000000;
    // (5 + 2000000000) * 100 is far above 2147483647, the largest int, so the amount stops there.
    // Doubling it in the next line must stop at the same limit.
    EXPECT_EQ(Calendar::RewardOf(data, table.infos[5]).num, 2147483647);
    EXPECT_EQ(Calendar::MoneyOf(Calendar::RewardOf(data, table.infos[5]), true), 2147483647);
}

TEST_F(SignInCalendarTest, TheVideoIsOfferedOnEveryDayButTheOddOnesOfTheFirstCycle) {
    AppData data = AppData::CreateFresh();
    for (int day = 0; day < 6; ++day) {
        data.yesDay = day;
        data.maxBool = false;
        // yesDay counts from 0, so the days without a video are indexes 1, 3 and 5.
        EXPECT_EQ(Calendar::VideoOffered(data), day % 2 == 0) << day;
        data.maxBool = true;
        EXPECT_TRUE(Calendar::VideoOffered(data)) << day;
    }
}

class SignInDlgTest : public game::testing::RunScreenFixture {
protected:
    // The time source is global, and the clock test installs one that refers to a local variable,
    // so it must not outlast the test.
    void TearDown() override {
        game::LocalTime::SetSource(nullptr);
        RunScreenFixture::TearDown();
    }
    SignInDlg& Open() {
        SignInDlg* dlg = ui->ShowDlg<SignInDlg>();
        EXPECT_NE(dlg, nullptr);
        world.Run(2);
        return *dlg;
    }
    // 150 steps leave room for the second the dialog waits after a claim as well as for its
    // closing.
    bool Closes() {
        return RunUntil([&] { return !IsShown<SignInDlg>(); }, 150);
    }
    // Counts exact matches, since each comparison adds 0 or 1. This tells a report sent once from
    // one sent twice, which a plain search would not.
    static int Count(const std::vector<std::string>& calls, const std::string& call) {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }
};

TEST_F(SignInDlgTest, AClaimPaysTheDayOnceAndTheDialogLeavesAfterASecond) {
    AppData& data = AppData::instance();
    data.moneyNum = 50;
    SignInDlg& dlg = Open();
    EXPECT_EQ(dlg.signInItemList.size(), 6u);
    EXPECT_EQ(Count(calls, R"(6 event_2 {"event_2":"1"})"), 1);
    EXPECT_TRUE(Shown(dlg.getBtn));
    EXPECT_TRUE(Shown(dlg.adGetBtn));
    SignInItem& today = *dlg.signInItemList[0];
    EXPECT_TRUE(Shown(today.starsObj));
    // The second background marks the day that can be claimed, so it shows on item 0 and stays
    // hidden on item 1.
    EXPECT_TRUE(Shown(today.bgList[1]));
    EXPECT_FALSE(Shown(dlg.signInItemList[1]->bgList[1]));
    EXPECT_EQ(today.moneyNum->text(), "+100");

    Click(dlg.gameObject(), "GetBtn");
    EXPECT_TRUE(data.dayHaveOk[0]);
    EXPECT_EQ(data.moneyNum, 150.0);  // paid at the claim, before the dialog leaves
    EXPECT_TRUE(Shown(today.ok));
    EXPECT_FALSE(Shown(today.starsObj));
    EXPECT_TRUE(Shown(dlg.getBtnOk));
    EXPECT_FALSE(Shown(dlg.getBtn));
    // The report counts days from 1, so index 0 is sent as day 1.
    EXPECT_EQ(Count(calls, R"(5 signIn {"signInDay":"1"})"), 1);
    world.Run(30);
    EXPECT_TRUE(IsShown<SignInDlg>());  // the second before it leaves
    EXPECT_TRUE(Closes());

    // Opened again the same day it shows the claim and grants nothing more.
    Open();
    EXPECT_TRUE(Shown(dlg.getBtnOk));
    EXPECT_TRUE(Shown(dlg.adGetBtnOk));
    EXPECT_FALSE(Shown(dlg.getBtn));
    // The claim is already recorded, so even a completed video must neither pay nor report a
    // second time.
    dlg.AdBack(true);  // a late video answer
    EXPECT_EQ(data.moneyNum, 150.0);
    EXPECT_EQ(Count(calls, R"(5 signIn {"signInDay":"1"})"), 1);
    Click(dlg.gameObject(), "ClostBtn");
    EXPECT_TRUE(Closes());
}

TEST_F(SignInDlgTest, AWatchedVideoDoublesTheMoneyAndAnUnfinishedOneChangesNothing) {
    AppData& data = AppData::instance();
    // A day of the second cycle: index 3 with 9 days counted pays (3 + 9) * 100 = 1200, the amount
    // shown below.
    data.maxBool = true;
    data.yesDay = 3;
    data.yesDayAll = 9;
    SignInDlg& dlg = Open();
    EXPECT_EQ(dlg.signInItemList[3]->moneyNum->text(), "+1200");
    EXPECT_TRUE(Shown(dlg.adGetBtn));  // every day offers it after the first cycle

    // An unfinished video is reported as incomplete but leaves the day unclaimed and the button in
    // place, so the same day can be tried again.
    VideoOutcome(false);
    Click(dlg.gameObject(), "AdGetBtn");
    ASSERT_TRUE(FinishVideo());
    EXPECT_FALSE(data.dayHaveOk[3]);
    EXPECT_EQ(data.moneyNum, 0.0);
    EXPECT_TRUE(Shown(dlg.adGetBtn));
    EXPECT_EQ(Count(calls, R"(5 adWatch {"adUnit":"signInAD","adComplete":"incomplete"})"), 1);

    VideoOutcome(true);
    Click(dlg.gameObject(), "AdGetBtn");
    ASSERT_TRUE(FinishVideo());
    ASSERT_FALSE(videos.empty());
    EXPECT_EQ(videos.back(), game::AdPlacement::Video);
    EXPECT_TRUE(data.dayHaveOk[3]);
    // The 1200 of the day doubled. The item's text changes to the sum that was really paid.
    EXPECT_EQ(data.moneyNum, 2400.0);
    EXPECT_EQ(dlg.signInItemList[3]->moneyNum->text(), "+2400");
    EXPECT_EQ(Count(calls, R"(5 adWatch {"adUnit":"signInAD","adComplete":"complete"})"), 1);
    EXPECT_EQ(Count(calls, R"(5 signIn {"signInDay":"4"})"), 1);
    EXPECT_TRUE(Shown(dlg.adGetBtnOk));
    EXPECT_FALSE(Shown(dlg.adGetBtn));
    EXPECT_TRUE(Closes());
}

TEST_F(SignInDlgTest, TheOddDaysOfTheFirstCycleOfferNoVideo) {
    AppData::instance().yesDay = 1;
    SignInDlg& dlg = Open();
    EXPECT_TRUE(Shown(dlg.getBtn));
    EXPECT_FALSE(Shown(dlg.adGetBtn));
    // The finished look of the video button stands in its place although nothing is claimed yet;
    // the plain claim button is still there.
    EXPECT_TRUE(Shown(dlg.adGetBtnOk));
    dlg.BtnClickList(*dlg.adGetBtn);  // even pressed, nothing is asked for
    EXPECT_TRUE(videos.empty());
}

TEST_F(SignInDlgTest, ItemDaysUnlockTheirItemOnTheHomeScreen) {
    struct Case {
        int day;
        int kind;
        int item;
    };
    // The effect day has to come last, because the check after the loop looks at the tab it leaves
    // open.
    for (const Case& c : {Case{2, Calendar::Hero, 1}, Case{4, Calendar::Hero, 2}, Case{1, Calendar::Effect, 1}}) {
        AppData& data = AppData::instance();
        // Assigning through the reference replaces the contents of the global record in place. The
        // home layer is then hidden and shown so that it reads the new one.
        data = AppData::CreateFresh();
        data.teaching = 4;
        data.yesDay = c.day;
        ui->HideLayer("MainLayer");
        ui->ShowLayer("MainLayer");
        SignInDlg& dlg = Open();
        Click(dlg.gameObject(), "GetBtn");
        std::vector<bool>& owned = c.kind == Calendar::Hero ? data.lockPlayerBool : data.unLockTailBool;
        // Owned from the claim on, so a quit while the dialog leaves keeps it.
        EXPECT_TRUE(owned[static_cast<std::size_t>(c.item)]) << c.day;
        EXPECT_EQ(data.moneyNum, 0.0) << c.day;
        EXPECT_TRUE(Closes()) << c.day;
        // Taken before the wait, so a failure message shows what was equipped when the dialog had
        // just closed.
        const int equipped = c.kind == Calendar::Hero ? data.nowPlayerId : data.tailId;
        // The item is owned from the claim on but may be equipped some steps later, so this waits
        // instead of checking at once.
        EXPECT_TRUE(RunUntil([&] { return (c.kind == Calendar::Hero ? data.nowPlayerId : data.tailId) == c.item; }))
            << c.day << " " << equipped;
    }
    // The effect day switched the home screen to its tab.
    EXPECT_TRUE(Shown(MainLayer::instance()->heroEffectInfo.heroEffectList[2]));
}

TEST_F(SignInDlgTest, AClockSetBackNeverGrantsASecondClaim) {
    AppData& data = AppData::instance();
    auto today = Utils::MakeDateTime(2026, 12, 23, 10);
    // The source refers to today, so assigning a new date moves the clock without installing it
    // again.
    game::LocalTime::SetSource([&] { return today; });
    // Has to follow each change of today, to bring the new date to the record before the claim
    // state is read.
    const auto start = [&] { Calendar::RollDay(data, Calendar::TodayKey()); };
    start();
    SignInDlg& dlg = Open();
    Click(dlg.gameObject(), "GetBtn");
    EXPECT_TRUE(Closes());
    ASSERT_EQ(data.moneyNum, 100.0);

    // Back a day, forward to the claimed day again, back further: nothing new to claim.
    for (int day : {22, 23, 1}) {
        today = Utils::MakeDateTime(2026, 12, static_cast<unsigned>(day), 10);
        start();
        EXPECT_EQ(data.yesDay, 0) << day;
        EXPECT_FALSE(Calendar::ClaimDue(data)) << day;
        Open();
        EXPECT_TRUE(Shown(dlg.getBtnOk)) << day;
        Click(dlg.gameObject(), "ClostBtn");
        EXPECT_TRUE(Closes());
    }
    EXPECT_EQ(data.myTime, "20261223");
    EXPECT_EQ(data.moneyNum, 100.0);
    // The next real day is one new day.
    today = Utils::MakeDateTime(2026, 12, 24, 8);
    // The 24th is compared with the stored 23rd and not with the 1st the clock showed last, so the
    // place moves by one, from 0 to 1.
    start();
    EXPECT_EQ(data.yesDay, 1);
    EXPECT_TRUE(Calendar::ClaimDue(data));
}

TEST_F(SignInDlgTest, TheHomeButtonCarriesARedDotWhileADayWaits) {
    MainLayer* home = MainLayer::instance();
    ASSERT_NE(home, nullptr);
    engine::Transform* dot = Search(home->transform(), "RedDot");
    ASSERT_NE(dot, nullptr);
    world.Run(1);
    EXPECT_TRUE(Shown(&dot->gameObject()));
    Click(home->gameObject(), "SignInBtn");
    ASSERT_TRUE(IsShown<SignInDlg>());
    Click(SignInDlg::instance()->gameObject(), "GetBtn");
    // Gives the home screen a step to take over the new claim state before the dot is read.
    world.Run(1);
    EXPECT_FALSE(dot->gameObject().activeSelf());
}

}  // namespace
