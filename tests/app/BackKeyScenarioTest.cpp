// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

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

// Escape (the gamepad's B and the phone's back key arrive as the same key) closes each
// dialog of the home screen, and with none open asks before leaving.
TEST(BackKeyScenarioTest, EscapeClosesEveryHomeDialogAndAsksBeforeLeaving) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    ASSERT_EQ(RunGame({"--headless", "--data-dir", data.string(), "--level", "1", "--frames", "10"}).exitCode, 0);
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
