// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "CoreTestSupport.h"
#include "core/App.h"
#include "core/AppData.h"
#include "core/LocalTime.h"
#include "core/Utils.h"
#include "platform/device/Device.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace {
using game::LocalTime;
using std::chrono::seconds;

// The offline screens as the shell sees them: set answers, and a count of openings.
struct OffLineScreens : OffLineIncomeScreens {
    // What the App under test is told when it asks whether a run or the dialog is up; a test sets
    // these before calling it.
    bool runUp = false;
    bool dialogUp = false;
    // Counts openings instead of showing anything, so a test can tell one opening from none or
    // from two.
    int opened = 0;
    bool RunDlgActive() const override { return runUp; }
    bool OffLineDlgActive() const override { return dialogUp; }
    void ShowOffLineDlg() override { ++opened; }
    double OffLineTimeReward() const override { return 600.0; }
};

// Gives each test its own data folder, world and clock. Members are destroyed in reverse order, so
// the world goes first and the data folder last, after whatever the world's objects may still
// write.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda reads the member through this, so a test moves the clock just by adding to
        // now. The destructor of data clears the source again, before the fixture's memory is
        // gone.
        LocalTime::SetSource([this] { return now; });
        bgObject = &engine::GameObject::Create("bg");
    }
    void TearDown() override { engine::Device::Reset(); }

    // An App on its own root object, started by one frame on a device of that screen.
    App& StartApp(int width, int height) {
        // The screen size and bg have to be set before the step, because the App sorts the screen
        // and moves the background in its first frame, not when it is added.
        engine::Device::SetScreenSize(width, height);
        App& app = engine::GameObject::Create("App").AddComponent<App>();
        app.bg = bgObject;
        world.Step();
        return app;
    }
    // The record as stored on disk right now.
    static nlohmann::json Stored() {
        // Dropping the store held in memory makes the next read come from disk. With no record
        // saved, the "{}" fallback parses to an empty object, so a looked-up field is null and the
        // comparison fails instead of the parse.
        engine::PlayerPrefs::Unload();
        return nlohmann::json::parse(engine::PlayerPrefs::GetString("AppData", "{}"));
    }

    coretest::ScopedDataDir data;
    coretest::LogCapture log;
    engine::World world;
    engine::GameObject* bgObject = nullptr;
    // The stamps in the tests are counted from this moment, 3/7/2024 09:05:03.
    LocalTime::DateTime now = Utils::MakeDateTime(2024, 3, 7, 9, 5, 3);
};

TEST_F(AppTest, StartFixesTheFrameRateAndSortsTheScreen) {
    struct Case {
        const char* name;
        int width, height;
        bool longScreen, longLongScreen, bgMoved;
    };
    // The sorting goes by width / height: 0.5625 and 0.75 are not long, 1080/2160 = 0.5 is long,
    // and 1080/2340 = 0.46 is long and longLong. The background moves only on the screens that are
    // not long.
    const Case cases[] = {
        {"9:16", 1080, 1920, false, false, true},
        {"9:18", 1080, 2160, true, false, false},
        {"9:19.5", 1080, 2340, true, true, false},
        {"3:4 tablet", 1536, 2048, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one background, so the 75 units from an earlier case must be undone or
        // the 9:18 case would not find it at zero.
        bgObject->transform().SetLocalPosition(glm::vec3(0.0f));
        App& app = StartApp(c.width, c.height);
        EXPECT_EQ(world.clock().targetFrameRate(), 60);
        EXPECT_FLOAT_EQ(app.d, static_cast<float>(c.width) / static_cast<float>(c.height));
        EXPECT_EQ(app.longScreen, c.longScreen);
        EXPECT_EQ(app.longLongScreen, c.longLongScreen);
        const glm::vec3 expected = c.bgMoved ? glm::vec3(0, 75, 0) : glm::vec3(0);
        EXPECT_EQ(bgObject->transform().localPosition(), expected);
        EXPECT_EQ(App::instance(), &app);
        // The App goes before the next case adds its own, so instance() is checked against a
        // single App each time.
        world.DestroyImmediate(app.gameObject());
    }
}

TEST_F(AppTest, WithoutABackgroundTheScreenIsStillSorted) {
    engine::Device::SetScreenSize(720, 1280);
    // StartApp is not used here because it would assign bg. The ratio is again 720/1280 = 0.5625,
    // so only the missing background differs from the 9:16 case.
    App& app = engine::GameObject::Create("App").AddComponent<App>();
    world.Step();
    EXPECT_FALSE(app.longScreen);
}

// Losing focus saves first and stamps after, so the record on disk keeps the previous
// stamp; quitting stamps first, so the record on disk has the new one.
TEST_F(AppTest, FocusLossAndQuitWriteTheRecordInTheirOwnOrder) {
    App& app = StartApp(1080, 1920);
    AppData::instance().beginSwitchTime = "1/2/2024 10:00:00";
    AppData::instance().moneyNum = 50;

    world.BroadcastApplicationFocus(false);
    EXPECT_EQ(Stored()["beginSwitchTime"], "1/2/2024 10:00:00");
    EXPECT_EQ(Stored()["moneyNum"], 50.0);
    // The record in memory already has the new stamp while the disk still has the old one.
    EXPECT_EQ(AppData::instance().beginSwitchTime, "3/7/2024 09:05:03");
    EXPECT_TRUE(static_cast<bool>(app.callback));

    now += seconds(30);
    world.BroadcastApplicationFocus(true);  // gaining focus writes nothing
    EXPECT_EQ(Stored()["beginSwitchTime"], "1/2/2024 10:00:00");

    now += seconds(30);
    world.BroadcastApplicationQuit();
    // 09:05:03 plus twice 30 s: quitting stamps the current time and does not reuse the stamp from
    // the focus loss.
    EXPECT_EQ(Stored()["beginSwitchTime"], "3/7/2024 09:06:03");
}

// Offline seconds: the time since the leave stamp is banked, and the offline dialog opens
// once 600 are banked, unless a run or the dialog itself is up.
TEST_F(AppTest, CheckTimeBanksTheTimeAwayAndOpensTheOfflineDialog) {
    struct Case {
        const char* name;
        std::string stamp;
        std::uint64_t banked;
        bool runUp, dialogUp;
        std::uint64_t after;
        bool opened;
    };
    // From 09:03:23 to 09:05:03 is 100 s, so a bank of 520 reaches 620, opens the dialog and is
    // emptied. 08:53:23 is 700 s back, which stays banked while a run or the dialog is up. A stamp
    // 100 s ahead takes 100 off (300 becomes 200), and one a day ahead stops at 0 instead of
    // wrapping the unsigned bank.
    const Case cases[] = {
        {"short absence", "3/7/2024 09:03:23", 0, false, false, 100, false},
        {"adds to the bank", "3/7/2024 09:03:23", 520, false, false, 0, true},
        {"long absence", "3/6/2024 09:05:03", 0, false, false, 0, true},
        {"during a run", "3/7/2024 08:53:23", 0, true, false, 700, false},
        {"dialog already open", "3/7/2024 08:53:23", 0, false, true, 700, false},
        {"clock set back a little", "3/7/2024 09:06:43", 300, false, false, 200, false},
        {"clock set back far", "3/8/2024 09:05:03", 300, false, false, 0, false},
        {"first check after install", "", 40, false, false, 40, false},
        {"unreadable stamp", "yesterday", 40, false, false, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App& app = StartApp(1080, 1920);  // each case is the first check of a run
        OffLineScreens screens;
        screens.runUp = c.runUp;
        screens.dialogUp = c.dialogUp;
        app.offLineScreens = &screens;
        AppData& record = AppData::instance();
        record.beginSwitchTime = c.stamp;
        record.switchTime = c.banked;

        app.CheckTime();
        EXPECT_EQ(record.switchTime, c.after);
        EXPECT_EQ(screens.opened, c.opened ? 1 : 0);
        // With no stamp there is nothing to count from: the bank stays at 40 and the check writes
        // the current time as the first stamp.
        if (c.stamp.empty()) {
            EXPECT_EQ(record.beginSwitchTime, "3/7/2024 09:05:03");
        }
        // The App is destroyed while screens is still in scope, as it holds a plain pointer to it.
        world.DestroyImmediate(app.gameObject());
    }
}

TEST_F(AppTest, CheckTimeCountsEachAbsenceOnce) {
    App& app = StartApp(1080, 1920);
    AppData& record = AppData::instance();
    record.beginSwitchTime = "3/7/2024 09:00:03";  // 300 s ago
    app.CheckTime();
    EXPECT_EQ(record.switchTime, 300u);
    now += seconds(10);
    app.CheckTime();  // the home screen shows again without the player leaving
    // Only the 10 s since the previous check are added. Counting from the stamp again would add
    // 310 and give 610.
    EXPECT_EQ(record.switchTime, 310u);

    // A new absence is counted from its own stamp.
    world.BroadcastApplicationFocus(false);
    // The focus loss has just stamped 09:05:13, so the next check adds these 100 s to the 310
    // already banked.
    now += seconds(100);
    app.CheckTime();
    EXPECT_EQ(record.switchTime, 410u);
}

// While a run is up the call changes nothing, so the 900 banked seconds are still there to offer
// later. The bank is emptied only when the dialog opens.
TEST_F(AppTest, ShowOffLineDlgIsHeldBackDuringARun) {
    App& app = StartApp(1080, 1920);
    OffLineScreens screens;
    screens.runUp = true;
    app.offLineScreens = &screens;
    AppData::instance().switchTime = 900;
    app.ShowOffLineDlg();
    EXPECT_EQ(screens.opened, 0);
    EXPECT_EQ(AppData::instance().switchTime, 900u);
    screens.runUp = false;
    app.ShowOffLineDlg();
    EXPECT_EQ(screens.opened, 1);
    EXPECT_EQ(AppData::instance().switchTime, 0u);
}

// Format writes month and day without leading zeros but pads hours, minutes and seconds to two
// digits. Parse is looser: it also takes "01/02" and a one-digit hour. Month comes first, so
// "1/2/2025" is January 2.
TEST(LocalTimeTest, StampFormRoundTripsAndRejectsOtherTexts) {
    const auto t = Utils::MakeDateTime(2024, 12, 31, 23, 59, 58);
    EXPECT_EQ(LocalTime::Format(t), "12/31/2024 23:59:58");
    EXPECT_EQ(LocalTime::Format(Utils::MakeDateTime(2025, 1, 2, 3, 4, 5)), "1/2/2025 03:04:05");
    EXPECT_EQ(LocalTime::Parse("12/31/2024 23:59:58"), t);
    EXPECT_EQ(LocalTime::Parse("01/02/2025 3:04:05"), Utils::MakeDateTime(2025, 1, 2, 3, 4, 5));
    // These texts have a day, month or hour out of range, a two-digit year, missing seconds,
    // trailing text or another order. A signed 64-bit count of nanoseconds around 1970 runs from
    // September 1677 to April 2262, so January 1677 and December 2262 both fall outside it.
    for (const char* bad : {"", "2/30/2024 10:00:00", "13/1/2024 10:00:00", "1/1/2024 24:00:00", "1/1/24 10:00:00",
                            "1/1/2024 10:00", "1/1/2024 10:00:00 PM", "2024-01-01 10:00:00",
                            // years whose nanoseconds overflow, and others no clock should read
                            "1/1/1677 10:00:00", "12/31/2262 10:00:00", "1/1/9999 10:00:00", "1/1/0000 00:00:00"}) {
        EXPECT_FALSE(LocalTime::Parse(bad).has_value()) << bad;
    }
}

}  // namespace
