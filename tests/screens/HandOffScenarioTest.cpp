// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::RunGame;
using testsupport::TempDir;

// Starts the game as its own headless process and reads back the report it wrote. Data and report
// share the caller's directory, so a second call on the same TempDir starts from the prefs the
// first run saved.
nlohmann::json UiReport(const TempDir& dir) {
    const fs::path report = dir.path() / "report.json";
    const auto run = RunGame({"--headless", "--frames", "10", "--data-dir", dir.str(), "--report", report.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return nlohmann::json::parse(ReadFile(report)).at("ui");
}

// Ten frames are enough for the three frames of registration and the hand-off after them.
TEST(HandOffScenarioTest, AFreshRecordReachesTheTutorialAndAFinishedOneTheHomeLayer) {
    TempDir dir;
    const auto fresh = UiReport(dir);
    EXPECT_TRUE(fresh["layer"].is_null()) << fresh;
    ASSERT_FALSE(fresh["dialogs"].empty()) << fresh;
    EXPECT_EQ(fresh["dialogs"][0], (nlohmann::json{{"name", "RunDlg"}, {"active", true}}));

    // The same record with the tutorial finished.
    const fs::path prefsFile = dir.path() / "prefs.json";
    auto prefs = nlohmann::ordered_json::parse(ReadFile(prefsFile));
    // AppData is stored as JSON text inside the prefs JSON, so it is parsed a second time here and
    // dumped back to a string before it is stored.
    auto record = nlohmann::ordered_json::parse(prefs.at("AppData").get<std::string>());
    // Assigning to a missing key would silently add it, so the name is checked first.
    ASSERT_TRUE(record.contains("teaching"));
    record["teaching"] = 4;
    prefs["AppData"] = record.dump();
    { std::ofstream(prefsFile, std::ios::trunc) << prefs.dump(); }
    // The temporary stream has closed the file by now, so the second process reads it whole.
    auto home = UiReport(dir);
    home.erase("video");
    home.erase("buttons");
    EXPECT_EQ(home,
              (nlohmann::json{{"layer", "MainLayer"}, {"dialogs", nlohmann::json::array()}, {"moveTips", false}}));
}

}  // namespace
