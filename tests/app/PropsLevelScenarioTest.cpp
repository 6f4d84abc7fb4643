// SPDX-License-Identifier: MIT
// A level won by breaking every prop, played through the game binary from an input script.
// No shipped level holds props only, so the test plays a copy of the assets whose level 1
// is a small board of two boards and a barrel on the hero's slide lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::RunGame;
using testsupport::TempDir;

// Start (0, 0, 0). Up slides to the far line through the board at z 4.5; left to the far
// corner; down along x = -3 through the barrel and the second board to the near line.
constexpr const char* kLayout = R"({
  "name": "Lv_1",
  "comment": "props only: two boards and a barrel",
  "enemies": [
    {"kind": "banzi", "moveBool": false, "position": [0, 0, 4.5], "yaw": 180},
    {"kind": "Tong", "moveBool": false, "position": [-3, 0, 6]},
    {"kind": "banzi", "moveBool": false, "position": [-3, 0, 1.5], "yaw": 90}
  ],
  "waypoints": [[-3, 0, 9], [-1.5, 0, 9], [0, 0, 9], [1.5, 0, 9], [3, 0, 9],
                [-3, 0, -3], [-1.5, 0, -3], [0, 0, -3], [1.5, 0, -3], [3, 0, -3],
                [3, 0, 6], [3, 0, 3], [3, 0, 0], [0, 0, 0], [-3, 0, 3]]
})";

constexpr const char* kScript =
    "300 swipe up\n"
    "400 swipe left\n"
    "480 swipe down\n";

// Enemy-table rows of level 1: boards (10) and barrels (12), both props (class 3).
constexpr const char* kEnemyRows =
    "1,10,3,0,10,0,5,35,1.2,0,0,0,0,0,60,1.5,45,0,0,0,0,0,0\n"
    ",12,3,0,10,0,8,35,1.2,,,0,0,0,60,1.5,,0,0,0,0,0,0\n";

// The enemy table with the rows of level `level` replaced by `rows`: a level's rows are
// its start row (key in the first cell) and the continuation rows (first cell empty).
std::string ReplaceLevelRows(const std::string& table, const std::string& level, const std::string& rows) {
    std::istringstream in(table);
    std::string out, line;
    bool inLevel = false;
    while (std::getline(in, line)) {
        const std::string key = line.substr(0, line.find(','));
        if (!key.empty()) {
            if (inLevel) inLevel = false;
            if (key == level) {
                inLevel = true;
                out += rows;
            }
        }
        if (!inLevel) out += line + '\n';
    }
    return out;
}

// A copy of the shipped assets with level 1 made a props-only board.
fs::path PropsAssets(const TempDir& dir) {
    const fs::path assets = dir.path() / "assets";
    fs::copy(fs::path(GAME_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    { std::ofstream(assets / "levels" / "forest" / "Lv_1.json", std::ios::trunc) << kLayout; }
    const fs::path table = assets / "config" / "enemies.csv";
    const std::string replaced = ReplaceLevelRows(ReadFile(table), "1", kEnemyRows);
    { std::ofstream(table, std::ios::trunc) << replaced; }
    return assets;
}

bool DialogShown(const nlohmann::json& report, const char* name) {
    for (const auto& d : report.at("ui").at("dialogs"))
        if (d["name"] == name && d["active"].get<bool>()) return true;
    return false;
}

TEST(PropsLevelScenarioTest, ALevelIsWonByBreakingEveryProp) {
    TempDir dir;
    const fs::path assets = PropsAssets(dir);
    const fs::path data = dir.path() / "data";
    const fs::path script = dir.path() / "input.txt";
    { std::ofstream(script) << kScript; }
    const auto run = RunGame({"--headless", "--assets", assets.string(), "--data-dir", data.string(), "--report",
                              (dir.path() / "r.json").string(), "--seed", "7", "--level", "1", "--frames", "1000",
                              "--input", script.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto report = nlohmann::json::parse(ReadFile(dir.path() / "r.json"));
    const auto& r = report.at("run");
    EXPECT_EQ(r["lv_Id"], 1);
    EXPECT_EQ(r["targets"], 3) << "the three props are the level's targets";
    EXPECT_EQ(r["kills"], r["targets"]) << r.dump();
    EXPECT_EQ(r["outcome"], "won") << r.dump();
    EXPECT_FALSE(r["hero"]["dieBool"].get<bool>());
    EXPECT_TRUE(DialogShown(report, "ResultDlg")) << report["ui"].dump();

    const auto prefs = nlohmann::json::parse(ReadFile(data / "prefs.json"));
    const auto record = nlohmann::json::parse(prefs.at("AppData").get<std::string>());
    EXPECT_EQ(record["scenesLevelOK"][0], 1) << "the win is kept in the save";
    // Each prop pays its table reward, and the won level 1 its result's 40.
    EXPECT_EQ(record["moneyNum"], 5 + 8 + 5 + 40) << "each prop pays its table reward";
}

}  // namespace
