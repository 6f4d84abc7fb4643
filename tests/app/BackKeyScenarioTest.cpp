// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/LocalTime.h"
#include "support/GameProcess.h"
#include "support/HomeSave.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::RunGame;
using testsupport::TempDir;

// Runs `script` for `frames` frames and returns the report's "ui" section.
nlohmann::json Ui(const TempDir& dir, const fs::path& data, const std::string& script, int frames,
                  const std::vector<std::string>& more = {}) {
    const fs::path input = dir.path() / "input.txt";
    const fs::path report = dir.path() / "report.json";
    { std::ofstream(input) << script << "\n"; }
    std::vector<std::string> args = testsupport::ScriptedRunArgs(data, frames, input, report);
    args.insert(args.end(), more.begin(), more.end());
    const auto run = RunGame(args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return nlohmann::json::parse(ReadFile(report)).at("ui");
}

bool Open(const nlohmann::json& ui, const std::string& name) {
    for (const auto& d : ui.at("dialogs"))
        if (d.at("name") == name && d.at("active").get<bool>()) return true;
    return false;
}

// A player past the tutorial on the home screen, with `edit` applied to the save record.
fs::path HomeSave(const TempDir& dir, const std::function<void(nlohmann::ordered_json&)>& edit) {
    const fs::path data = dir.path() / "data";
    EXPECT_TRUE(testsupport::MakeHomeSave(data, edit));
    return data;
}

double Money(const fs::path& data) { return testsupport::ReadRecord(data).at("moneyNum").get<double>(); }

// Back on each dialog of a run and of the result: the dialog goes, and what comes after it
// is what a player pressing "back" there expects. Each case is played twice, without the
// key and with it, so the dialog is seen open at the frame it is seen closed.
struct BackCase {
    const char* name;
    std::vector<std::string> args;
    std::function<void(nlohmann::ordered_json&)> record;  // the save the case starts from
    std::string reach;                                    // the script up to the dialog
    int escapeAt;
    const char* dialog;
    // After the key (`data` is the save folder after the run).
    std::function<void(const nlohmann::json& ui, const fs::path& data)> then;
};

void PrintTo(const BackCase& c, std::ostream* out) { *out << c.name; }

class BackOnDialogTest : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackOnDialogTest, EscapeClosesTheDialog) {
    const BackCase& c = GetParam();
    const int end = c.escapeAt + 90;
    for (const bool press : {false, true}) {
        SCOPED_TRACE(press ? "with Escape" : "without");
        TempDir dir;
        const fs::path data = HomeSave(dir, c.record);
        const std::string script = c.reach + (press ? std::to_string(c.escapeAt) + " key Escape\n" : "");
        const auto ui = Ui(dir, data, script, end, c.args);
        if (!press) {
            EXPECT_TRUE(Open(ui, c.dialog)) << ui.dump();
            continue;
        }
        EXPECT_FALSE(Open(ui, c.dialog)) << ui.dump();
        c.then(ui, data);
    }
}

const std::vector<std::string> kLevel1 = {"--level", "1"};
const auto kAsSaved = [](nlohmann::ordered_json&) {};
const std::string kGiveUp = "300 tap StopBtn\n360 tap GiveUpBtn\n";

INSTANTIATE_TEST_SUITE_P(
    Dialogs, BackOnDialogTest,
    ::testing::Values(
        // The ready panel (still waiting for the banner) is skipped as a touch skips it:
        // play begins, not a pause.
        BackCase{"Ready", kLevel1, kAsSaved, "", 60, "ReadyDlg",
                 [](const nlohmann::json& ui, const fs::path&) {
                     EXPECT_TRUE(Open(ui, "RunDlg"));
                     EXPECT_FALSE(Open(ui, "StopDlg"));
                 }},
        // "No thanks": the run is lost and its result shows.
        BackCase{"Revive", kLevel1, kAsSaved, "", 3460, "ReviveDlg",
                 [](const nlohmann::json& ui, const fs::path&) { EXPECT_TRUE(Open(ui, "ResultDlg")) << ui.dump(); }},
        // The result's back button: home.
        BackCase{"Result", kLevel1, kAsSaved, kGiveUp, 600, "ResultDlg",
                 [](const nlohmann::json& ui, const fs::path&) { EXPECT_EQ(ui.at("layer"), "MainLayer"); }},
        // The prize reveal (a full reward bar collected for a watched video) goes back to the
        // result, the prize kept.
        BackCase{"Prize",
                 {"--level", "1", "--autoplay", "--set", "sdk.video.outcome=watched", "--set", "sdk.video.seconds=1"},
                 [](nlohmann::ordered_json& r) { r["rewardNum"] = 90.0; },
                 "900 tap GetBtn\n",
                 1250,
                 "RewardDlg",
                 [](const nlohmann::json& ui, const fs::path&) { EXPECT_TRUE(Open(ui, "ResultDlg")) << ui.dump(); }},
        // The offline earnings are collected at the plain rate, never lost to the key.
        BackCase{"OffLine",
                 {},
                 [](nlohmann::ordered_json& r) {
                     r["moneyNum"] = 0.0;
                     r["beginSwitchTime"] = game::LocalTime::Format(game::LocalTime::Now() - std::chrono::minutes(20));
                 },
                 "",
                 40,
                 "OffLineDlg",
                 [](const nlohmann::json& ui, const fs::path& data) {
                     EXPECT_EQ(ui.at("layer"), "MainLayer");
                     EXPECT_EQ(Money(data), 50.0);
                 }}),
    [](const auto& p) { return std::string(p.param.name); });

// Escape (the gamepad's B and the phone's back key arrive as the same key) closes each
// dialog of the home screen, and with none open asks before leaving.
TEST(BackKeyScenarioTest, EscapeClosesEveryHomeDialogAndAsksBeforeLeaving) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    ASSERT_TRUE(testsupport::MakeHomeSave(data));
    const std::string opened = "60 tap SkinBtn\n90 key Escape\n140 tap SignInBtn\n170 key Escape\n220 key Escape\n";
    const auto asking = Ui(dir, data, opened, 240);
    EXPECT_FALSE(Open(asking, "SkinDlg"));
    EXPECT_FALSE(Open(asking, "SignInDlg"));
    EXPECT_TRUE(Open(asking, "ExitDlg")) << asking.dump();
    const auto stayed = Ui(dir, data, opened + "250 key Escape\n", 300);
    EXPECT_FALSE(Open(stayed, "ExitDlg")) << stayed.dump();
    EXPECT_EQ(stayed.at("layer"), "MainLayer");
}

// In a run Escape pauses; on the pause dialog it continues.
TEST(BackKeyScenarioTest, EscapePausesARunAndContinuesIt) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    const auto paused = Ui(dir, data, "300 key Escape\n", 330, {"--level", "1"});
    EXPECT_TRUE(Open(paused, "StopDlg")) << paused.dump();
    const auto going = Ui(dir, data, "300 key Escape\n340 key Escape\n", 400, {"--level", "1"});
    EXPECT_FALSE(Open(going, "StopDlg")) << going.dump();
    EXPECT_TRUE(Open(going, "RunDlg"));
}

// The idle hint comes after 1000 frames of a live run without a swipe, and a swipe puts
// it off again.
TEST(BackKeyScenarioTest, TheIdleHintShowsInARealRun) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    EXPECT_TRUE(Ui(dir, data, "", 1400, {"--level", "1"}).at("moveTips").get<bool>());
    EXPECT_FALSE(Ui(dir, data, "1100 swipe up", 1400, {"--level", "1"}).at("moveTips").get<bool>());
}

}  // namespace
