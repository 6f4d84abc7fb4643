// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/HomeSave.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::RunGame;
using testsupport::TempDir;

// A save whose tutorial is over, changed by `edit`.
fs::path MakeSave(const TempDir& dir, const std::function<void(nlohmann::ordered_json&)>& edit) {
    const fs::path data = dir.path() / "data";
    EXPECT_TRUE(testsupport::MakeHomeSave(data, edit));
    return data;
}

nlohmann::json PlayHome(const TempDir& dir, const fs::path& data, const std::string& script, long long frames) {
    const fs::path input = dir.path() / "input.txt";
    { std::ofstream(input) << script; }
    const fs::path report = dir.path() / "r.json";
    const auto run = RunGame({"--headless", "--data-dir", data.string(), "--report", report.string(), "--seed", "7",
                              "--frames", std::to_string(frames), "--input", input.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return nlohmann::json::parse(ReadFile(report));
}

// On a second start the home screen stands; a card's play button starts its scene's next
// unplayed level through the real frame loop, and the start button the saved level.
TEST(HomeScenarioTest, AHomeButtonStartsTheRightGlobalLevel) {
    struct Case {
        const char* script;
        int lvId;
    };
    const Case cases[] = {
        {"60 tap PlayBtn0\n", 4},   // the forest after three won levels
        {"60 tap PlayBtn1\n", 66},  // the snow with five won
        {"60 tap StarBtn\n", 62},   // the level the save points at
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path data = MakeSave(dir, [](nlohmann::ordered_json& r) {
            r["scenesLevelOK"] = {3, 5, 0, 0};
            r["unLockScenesBool"] = {true, true, false, false};
            r["lv_Id"] = 62;
        });
        const auto idle = PlayHome(dir, data, "", 40);
        EXPECT_EQ(idle.at("ui").at("layer"), "MainLayer") << idle["ui"].dump();

        const auto report = PlayHome(dir, data, c.script, 400);
        EXPECT_EQ(report.at("run").at("lv_Id"), c.lvId) << c.script;
        EXPECT_EQ(report.at("run").at("outcome"), "playing") << c.script;
        bool hud = false;
        for (const auto& d : report.at("ui").at("dialogs"))
            if (d["name"] == "RunDlg" && d["active"].get<bool>()) hud = true;
        EXPECT_TRUE(hud) << c.script << report["ui"].dump();
    }
}

}  // namespace

// The settings panel's switches and a paid upgrade reach the stored record at quit.
TEST(HomeScenarioTest, SwitchesAndUpgradesAreSaved) {
    TempDir dir;
    const fs::path data = MakeSave(dir, [](nlohmann::ordered_json& r) { r["moneyNum"] = 150.0; });
    PlayHome(dir, data, "40 tap SetBtn\n70 tap SoundBtn\n80 tap VibrationBtn\n90 tap AddHPBtn\n", 120);
    const auto prefs = nlohmann::json::parse(ReadFile(data / "prefs.json"));
    const auto record = nlohmann::json::parse(prefs.at("AppData").get<std::string>());
    EXPECT_FALSE(record["isEffectOn"].get<bool>());
    EXPECT_FALSE(record["isMusicOn"].get<bool>());
    EXPECT_FALSE(record["isVibration"].get<bool>());
    EXPECT_EQ(record["hpLv"], 1);
    EXPECT_EQ(record["moneyNum"], 50.0);
}

// Out of time, back home from the result, and the same card again: the second start
// rebuilds the banner's level map over the first and the run begins.
TEST(HomeScenarioTest, BackHomeAfterARunTheCardStartsAgain) {
    TempDir dir;
    const fs::path data = MakeSave(dir, [](nlohmann::ordered_json&) {});
    const auto home = PlayHome(dir, data, "60 tap PlayBtn0\n4200 tap ClostBtn\n", 4300);
    EXPECT_EQ(home.at("ui").at("layer"), "MainLayer") << home["ui"].dump();
    const auto again = PlayHome(dir, data, "60 tap PlayBtn0\n4200 tap ClostBtn\n4300 tap PlayBtn0\n", 4500);
    EXPECT_EQ(again.at("run").at("lv_Id"), 1);
    bool hud = false;
    for (const auto& d : again.at("ui").at("dialogs"))
        if (d["name"] == "RunDlg" && d["active"].get<bool>()) hud = true;
    EXPECT_TRUE(hud) << again["ui"].dump();
    EXPECT_EQ(again.at("run").at("outcome"), "playing");
}
