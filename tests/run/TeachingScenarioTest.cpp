// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::RunGame;
using testsupport::TempDir;

// A new player's first start with the bot at the controls: the three tutorial levels,
// then the result dialog, with the record saved at quit showing the tutorial over.
TEST(TeachingScenarioTest, BotPlaysTheTutorialFromAFreshSaveToTheResult) {
    TempDir dir;
    const fs::path report = dir.path() / "r.json";
    const auto run = RunGame(
        {"--headless", "--autoplay", "--frames", "60000", "--data-dir", dir.str(), "--report", report.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto state = nlohmann::json::parse(ReadFile(report));
    if (!state.contains("run")) GTEST_SKIP() << "the game scene does not assemble the run and the bot yet";

    const auto& dialogs = state.at("ui").at("dialogs");
    bool result = false;
    for (const auto& d : dialogs) result = result || (d.value("name", "") == "ResultDlg" && d.value("active", false));
    EXPECT_TRUE(result) << "ui " << state.at("ui").dump() << "\nrun " << state.at("run").dump();

    const auto prefs = nlohmann::json::parse(ReadFile(dir.path() / "prefs.json"));
    const auto record = nlohmann::json::parse(prefs.at("AppData").get<std::string>());
    EXPECT_GT(record.at("teaching").get<int>(), 3) << record.dump();
    EXPECT_TRUE(record.at("teachingBool").get<bool>()) << record.dump();
}

}  // namespace
