// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

using testsupport::ReadFile;
using testsupport::RunGame;
using testsupport::TempDir;

nlohmann::json Play(const std::vector<std::string>& extra, const TempDir& dir, const std::string& script = {}) {
    std::vector<std::string> args = {
        "--headless", "--data-dir", (dir.path() / "data").string(), "--report", (dir.path() / "r.json").string(),
        "--seed",     "7"};
    if (!script.empty()) {
        const auto file = dir.path() / "input.txt";
        { std::ofstream(file) << script; }
        args.insert(args.end(), {"--input", file.string()});
    }
    args.insert(args.end(), extra.begin(), extra.end());
    const auto run = RunGame(args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return nlohmann::json::parse(ReadFile(dir.path() / "r.json"));
}

// A player in the middle of the tutorial: the record says which tutorial level comes next.
void SaveInTutorial(const TempDir& dir, int teaching) {
    std::filesystem::create_directories(dir.path() / "data");
    const nlohmann::json record = {{"teaching", teaching}};
    std::ofstream(dir.path() / "data" / "prefs.json") << nlohmann::json{{"AppData", record.dump()}}.dump();
}

// The second tutorial level teaches the cone: the soldiers stand watching, and the only way
// to one runs through its cone. Walking in stops play under the hint, in either language;
// the close button lets the slide go on to the kill, and the hint does not stop the hero
// again inside the same cone.
TEST(RunFeelScenarioTest, TheSecondTutorialLevelStopsPlayInTheConeUntilTheHintCloses) {
    const std::string walkIn = "150 swipe left\n200 swipe up\n";
    struct Case {
        const char* language;
        const char* hint;
    };
    for (const Case& c : {Case{"chinese", "角色靠近敌人检测区域会受伤"},
                          Case{"english", "Entering the enemy's redzone will be attacked"}}) {
        TempDir stopped;
        SaveInTutorial(stopped, 2);
        const auto held = Play({"--frames", "300", "--language", c.language}, stopped, walkIn)["run"];
        EXPECT_EQ(held["teach"]["teaching"], 2);
        EXPECT_TRUE(held["teach"]["shown"].get<bool>()) << held.dump();
        EXPECT_EQ(held["teach"]["text"], c.hint);
        EXPECT_FALSE(held["teach"]["gameStart"].get<bool>());
        const auto at = held["hero"]["position"];
        EXPECT_NEAR(at[0].get<double>(), -3.0, 0.01);
        EXPECT_GT(at[2].get<double>(), 1.0) << "stopped on its way up, in the cone";
        EXPECT_LT(at[2].get<double>(), 7.0);
        EXPECT_EQ(held["kills"], 1) << "the board it broke on the way";
    }
    TempDir freed;
    SaveInTutorial(freed, 2);
    const auto on = Play({"--frames", "420"}, freed, walkIn + "330 tap TeachCloseBtn\n")["run"];
    EXPECT_FALSE(on["teach"]["shown"].get<bool>()) << on.dump();
    EXPECT_TRUE(on["teach"]["gameStart"].get<bool>());
    EXPECT_EQ(on["kills"], 2);
    EXPECT_NEAR(on["hero"]["position"][2].get<double>(), 7.5, 0.01);
}

// Level 3 counts moves and starts the hero beside an obstacle on its left: swiping into it,
// again and again, costs nothing and leaves the hero where it stands.
TEST(RunFeelScenarioTest, SwipesIntoANeighbouringObstacleCostNoMoves) {
    TempDir untouched, swiped;
    const auto before = Play({"--level", "3", "--frames", "420"}, untouched);
    const auto after =
        Play({"--level", "3", "--frames", "420"}, swiped, "250 swipe left\n300 swipe left\n350 swipe left\n");
    EXPECT_EQ(after["run"]["gameType"], "steps");
    EXPECT_EQ(after["run"]["left"], before["run"]["left"]) << after["run"].dump();
    EXPECT_EQ(after["run"]["hero"]["position"], before["run"]["hero"]["position"]);
}

// A phone's quick flick: down, two moves and up within three frames. It moves the hero.
TEST(RunFeelScenarioTest, ATwoFrameFlickMovesTheHero) {
    TempDir dir;
    const auto report = Play({"--level", "1", "--frames", "330"}, dir,
                             "300 touch 270 300\n301 move 270 360\n302 move 270 420\n303 release\n");
    const auto at = report["run"]["hero"]["position"];
    EXPECT_GT(at[2].get<double>(), 0.5) << "slid up: " << at.dump();
}

// The limit starts when play does: the level banner, then the ready panel, with the clock
// full behind both. A boss level shows its boss bar from the start.
TEST(RunFeelScenarioTest, TheClockWaitsForTheReadyPanelAndABossLevelShowsItsBar) {
    for (const char* frames : {"40", "200"}) {
        TempDir dir;
        const auto report = Play({"--level", "10", "--frames", frames}, dir);
        EXPECT_EQ(report["run"]["left"], 71.0) << frames;
        EXPECT_TRUE(report["run"]["bossBar"].get<bool>()) << frames;
    }
    TempDir plain;
    EXPECT_FALSE(Play({"--level", "1", "--frames", "200"}, plain)["run"]["bossBar"].get<bool>());
}

// An enemy's kill jolts the camera (the board's props break without one).
TEST(RunFeelScenarioTest, KillsShakeTheCamera) {
    TempDir dir;
    const auto report = Play({"--level", "1", "--autoplay", "--frames", "20000"}, dir);
    EXPECT_EQ(report["run"]["outcome"], "won");
    EXPECT_GT(report["run"]["cameraShakes"].get<int>(), 0);
}

}  // namespace
