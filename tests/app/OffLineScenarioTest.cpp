// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/GameScenes.h"
#include "app/LaunchOptions.h"
#include "core/App.h"
#include "core/AppData.h"
#include "core/LocalTime.h"
#include "platform/prefs/Paths.h"
#include "platform/prefs/Settings.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "screens/OffLineDlg.h"
#include "screens/OffLineIncome.h"
#include "support/GameProcess.h"
#include "support/HomeSave.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;
using game::LocalTime;

bool OffLineDlgUp() {
    const OffLineDlg* dlg = OffLineDlg::instance();
    return dlg && dlg->gameObject().activeInHierarchy();
}

// A player past the tutorial who left twenty minutes before a clock held still; the
// clock, the record and the run's bindings are put back when it goes.
struct PlayerBackAfterAway {
    testsupport::TempDir dir;
    const LocalTime::DateTime now = Utils::MakeDateTime(2026, 6, 1, 20, 0, 0);
    AppData& data = AppData::instance();

    PlayerBackAfterAway() {
        engine::Paths::SetAssets(GAME_SOURCE_DIR "/assets");
        engine::Paths::SetDataDir(dir.path());
        engine::Settings::Get().Set("headless", true);
        LocalTime::SetSource([t = now] { return t; });
        data = AppData::CreateFresh();
        data.teaching = 4;
        data.teachingBool = true;
        data.beginSwitchTime = LocalTime::Format(now - std::chrono::minutes(20));
    }
    ~PlayerBackAfterAway() {
        LocalTime::SetSource(nullptr);
        data = AppData::CreateFresh();
    }
    PlayerBackAfterAway(const PlayerBackAfterAway&) = delete;
    PlayerBackAfterAway& operator=(const PlayerBackAfterAway&) = delete;
};

// The whole game scene as the game builds it, with the offline income bound: a player who
// finished the tutorial comes back after twenty minutes and finds the dialog on the home
// screen; collecting it pays the amount of the offline level into the record.
TEST(OffLineScenarioTest, TimeAwayOpensTheDialogOnTheHomeScreen) {
    PlayerBackAfterAway away;
    AppData& data = away.data;
    data.offLineLv = 2;
    data.moneyNum = 10;
    {
        engine::World world;
        game::RegisterGameScenes(world, game::LaunchOptions{});
        world.LoadSceneNow("Game");
        for (int i = 0; i < 30 && !OffLineDlgUp(); ++i) world.Step();
        ASSERT_TRUE(OffLineDlgUp());
        EXPECT_EQ(data.switchTime, 0u);
        OffLineDlg* dlg = OffLineDlg::instance();
        EXPECT_EQ(dlg->moneyNum, 68);
        dlg->getBtn->Click();
        EXPECT_EQ(data.moneyNum, 78);
        for (int i = 0; i < 200 && OffLineDlgUp(); ++i) world.Step();
        EXPECT_FALSE(OffLineDlgUp());
        // Back from the dialog, the home screen stays and nothing more is offered.
        world.Run(30);
        EXPECT_FALSE(OffLineDlgUp());
        world.BroadcastApplicationQuit();
    }
}

// A level started from the command line after a long absence runs undisturbed: focus
// coming back banks the time, and the earnings wait for the home screen.
TEST(OffLineScenarioTest, ARunningLevelKeepsTheEarningsForHome) {
    PlayerBackAfterAway away;
    AppData& data = away.data;
    {
        engine::World world;
        game::LaunchOptions options;
        options.level = 1;
        game::RegisterGameScenes(world, options);
        world.LoadSceneNow("Game");
        world.Run(30);
        world.BroadcastApplicationFocus(true);
        world.Run(30);
        EXPECT_FALSE(OffLineDlgUp());
        EXPECT_GE(data.switchTime, 600);
        world.BroadcastApplicationQuit();
    }
}

// Through the game binary: a save whose player left twenty minutes ago opens the dialog,
// and a tap on "GetBtn" pays the amount into the stored record.
TEST(OffLineScenarioTest, TheGameOpensTheDialogAfterTimeAway) {
    testsupport::TempDir dir;
    const fs::path data = dir.path() / "data";
    ASSERT_TRUE(testsupport::MakeHomeSave(data, [](nlohmann::ordered_json& record) {
        record["beginSwitchTime"] = LocalTime::Format(LocalTime::Now() - std::chrono::minutes(20));
        record["offLineLv"] = 1;
        record["moneyNum"] = 0.0;
    }));

    const fs::path report = dir.path() / "r.json";
    const fs::path input = dir.path() / "input.txt";
    { std::ofstream(input) << "40 tap GetBtn\n"; }
    auto play = [&](long long frames, bool tap) {
        std::vector<std::string> args{"--headless",    "--data-dir", data.string(),         "--report",
                                      report.string(), "--frames",   std::to_string(frames)};
        if (tap) args.insert(args.end(), {"--input", input.string()});
        const auto run = testsupport::RunGame(args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return nlohmann::json::parse(testsupport::ReadFile(report));
    };
    bool open = false;
    const nlohmann::json first30 = play(30, false);
    for (const auto& d : first30.at("ui").at("dialogs"))
        if (d["name"] == "OffLineDlg" && d["active"].get<bool>()) open = true;
    EXPECT_TRUE(open);

    // The first start banked the time and emptied the bank on opening; leave again.
    auto record = testsupport::ReadRecord(data);
    record["beginSwitchTime"] = LocalTime::Format(LocalTime::Now() - std::chrono::minutes(20));
    testsupport::WriteRecord(data, record);
    play(200, true);
    record = testsupport::ReadRecord(data);
    EXPECT_EQ(record["moneyNum"], 59.0);
    EXPECT_EQ(record["switchTime"], 0);
}

}  // namespace
