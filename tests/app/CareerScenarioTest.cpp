// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

using testsupport::ReadFile;
using testsupport::RunGame;
using testsupport::TempDir;

// `game --headless --career` on a fresh save, stopped after level 3: the tutorial, then
// the home screen's start button three times, with the money of the first runs spent on
// the home screen. The save it leaves behind holds what the report says.
TEST(CareerScenarioTest, AFreshSavePlaysTheTutorialAndTheFirstLevelsAndSpendsItsMoney) {
    TempDir dir;
    const auto report = dir.path() / "r.json";
    const auto par = dir.path() / "par.csv";
    const auto run =
        RunGame({"--headless", "--career", "--seed", "1", "--set", "career.lastLevel=3", "--data-dir",
                 (dir.path() / "data").string(), "--report", report.string(), "--write-par", par.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto state = nlohmann::json::parse(ReadFile(report));
    const auto& career = state.at("career");
    SCOPED_TRACE(career.dump());
    EXPECT_EQ(career["levelsWon"], 3);
    EXPECT_TRUE(career["finished"].get<bool>());
    EXPECT_TRUE(career["stuck"].is_null());
    EXPECT_LE(career["maxAttemptsOnALevel"].get<int>(), 6);
    // The tutorial, then levels 1 to 3, each started from the home screen.
    ASSERT_EQ(career["timeline"].size(), 4u);
    EXPECT_EQ(career["timeline"][0]["lv"], 0);
    EXPECT_EQ(career["timeline"][3]["lv"], 3);
    // The sign-in of the first day and the kills pay for at least one purchase.
    ASSERT_FALSE(career["bought"].empty());
    EXPECT_GE(career["bought"][0]["cost"].get<int>(), 100);

    const auto prefs = nlohmann::json::parse(ReadFile(dir.path() / "data" / "prefs.json"));
    const auto record = nlohmann::json::parse(prefs.at("AppData").get<std::string>());
    EXPECT_GE(record["teaching"].get<int>(), 4);
    EXPECT_EQ(record["scenesLevelOK"][0], 3);
    EXPECT_EQ(record["lv_Id"], 4);
    EXPECT_EQ(record["dayHaveOk"][0], true) << "the first day's sign-in is claimed";
    EXPECT_EQ(std::lround(record["moneyNum"].get<double>()), career["money"].get<long>());
    EXPECT_EQ(record["atkLv"], career["loadout"]["atkLv"]);
    EXPECT_EQ(record["hpLv"], career["loadout"]["hpLv"]);
    // Every weapon of the table can be owned: the record holds one entry per row.
    EXPECT_EQ(record["unLockWeaponBool"].size(), 7u);

    // The par table names the loadout on reaching each level, in the shipped table's columns.
    const std::string table = ReadFile(par);
    EXPECT_EQ(table.rfind("level,atkLv,hpLv,hero,weapon,effect,offLineLv\n1,", 0), 0u) << table;
    EXPECT_NE(table.find("\n3,"), std::string::npos) << table;
}

}  // namespace
