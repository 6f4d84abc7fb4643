// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "config/ConfigAssets.h"
#include "screens/UpInfo.h"
#include "support/GameProcess.h"

namespace {

using testsupport::ReadFile;
using testsupport::RunGame;
using testsupport::TempDir;

nlohmann::json Play(const std::vector<std::string>& extra, const TempDir& dir) {
    std::vector<std::string> args = {
        "--headless", "--data-dir", (dir.path() / "data").string(), "--report", (dir.path() / "r.json").string(),
        "--seed",     "7"};
    args.insert(args.end(), extra.begin(), extra.end());
    const auto run = RunGame(args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return nlohmann::json::parse(ReadFile(dir.path() / "r.json"));
}

TEST(RunScenarioTest, TheBotWinsTheFirstLevelThroughTheGameBinary) {
    TempDir dir;
    const auto report = Play({"--level", "1", "--autoplay", "--frames", "20000"}, dir);
    const auto& run = report.at("run");
    EXPECT_EQ(run["outcome"], "won") << run.dump();
    EXPECT_EQ(run["lv_Id"], 1);
    EXPECT_EQ(run["kills"], run["targets"]);
    EXPECT_FALSE(run["hero"]["dieBool"].get<bool>());
}

bool DialogShown(const nlohmann::json& report, const char* name) {
    for (const auto& d : report.at("ui").at("dialogs"))
        if (d["name"] == name && d["active"].get<bool>()) return true;
    return false;
}

// Untouched, level 1 runs out of its 45 s: the hero falls, the revive is offered once and,
// left alone, its countdown gives way to the failed result.
TEST(RunScenarioTest, ALevelLeftAloneRunsOutOfTimeThenOffersTheRevive) {
    struct Case {
        long long frames;
        const char* dialog;
        const char* outcome;
    };
    for (const Case& c : {Case{3200, "ReviveDlg", "playing"}, Case{4000, "ResultDlg", "lost"}}) {
        TempDir dir;
        const auto report = Play({"--level", "1", "--frames", std::to_string(c.frames)}, dir);
        const auto& run = report.at("run");
        EXPECT_EQ(run["kills"], 0);
        EXPECT_EQ(run["left"], 0.0) << c.frames;
        EXPECT_TRUE(run["hero"]["dieBool"].get<bool>()) << run.dump();
        EXPECT_EQ(run["outcome"], c.outcome) << c.frames;
        EXPECT_TRUE(DialogShown(report, c.dialog)) << c.frames << ": " << report["ui"].dump();
    }
}

// The pause dialog's give-up ends the attempt as a failure; Again starts the level afresh.
TEST(RunScenarioTest, PauseGiveUpThenAgainStartsTheLevelAfresh) {
    struct Case {
        const char* script;
        long long frames;
        const char* outcome;
        const char* dialog;
    };
    const Case cases[] = {
        {"300 tap StopBtn\n360 tap GiveUpBtn\n", 560, "lost", "ResultDlg"},
        {"300 tap StopBtn\n360 tap GiveUpBtn\n600 tap AgainBtn\n", 1000, "playing", "RunDlg"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto script = dir.path() / "input.txt";
        { std::ofstream(script) << c.script; }
        const auto report =
            Play({"--level", "1", "--frames", std::to_string(c.frames), "--input", script.string()}, dir);
        const auto& run = report.at("run");
        EXPECT_EQ(run["outcome"], c.outcome) << c.script;
        EXPECT_EQ(run["lv_Id"], 1);
        EXPECT_TRUE(DialogShown(report, c.dialog)) << c.script << report["ui"].dump();
        if (std::string(c.outcome) == "playing") {
            EXPECT_FALSE(DialogShown(report, "ResultDlg"));
            EXPECT_FALSE(run["hero"]["dieBool"].get<bool>());
            EXPECT_GT(run["left"].get<double>(), 30.0) << "the limit starts again in full";
        }
    }
}

// Lost to the clock, the run is revived by a watched video with the whole limit again; a
// video closed early gives no revive and the attempt ends as a failure.
TEST(RunScenarioTest, AWatchedVideoRevivesWithTheFullLimit) {
    struct Case {
        const char* outcome;  // of the video
        const char* run;      // of the attempt
        bool dead;
    };
    for (const Case& c : {Case{"watched", "playing", false}, Case{"closed", "lost", true}}) {
        TempDir dir;
        const auto script = dir.path() / "input.txt";
        { std::ofstream(script) << "3450 tap ReviveBtn\n"; }
        const auto report = Play({"--level", "1", "--frames", "3700", "--input", script.string(), "--set",
                                  "sdk.video.seconds=1", "--set", std::string("sdk.video.outcome=") + c.outcome},
                                 dir);
        const auto& run = report.at("run");
        EXPECT_EQ(run["outcome"], c.run) << c.outcome << ": " << run.dump();
        EXPECT_EQ(run["hero"]["dieBool"].get<bool>(), c.dead) << c.outcome;
        if (!c.dead) {
            EXPECT_GT(run["left"].get<double>(), 40.0) << "the limit starts again in full";
        }
    }
}

// Level 3 counts moves: sliding to and fro spends them without clearing the board, and the last one
// ends the attempt with the revive offered.
TEST(RunScenarioTest, AStepLimitedLevelIsLostWhenItsMovesRunOut) {
    TempDir dir;
    const auto script = dir.path() / "input.txt";
    {
        std::ofstream out(script);
        for (int i = 0; i < 16; ++i) out << 300 + 45 * i << (i % 2 == 0 ? " swipe left\n" : " swipe right\n");
    }
    const auto report = Play({"--level", "3", "--frames", "1400", "--input", script.string()}, dir);
    const auto& run = report.at("run");
    EXPECT_EQ(run["gameType"], "steps");
    EXPECT_EQ(run["left"], 0.0);
    EXPECT_LT(run["kills"].get<int>(), run["targets"].get<int>());
    EXPECT_TRUE(run["hero"]["dieBool"].get<bool>()) << run.dump();
    EXPECT_TRUE(DialogShown(report, "ReviveDlg")) << report["ui"].dump();
}

// A won level's result dialog leads with Next to the following level, and the win is kept.
TEST(RunScenarioTest, NextAfterAWinStartsTheFollowingLevel) {
    TempDir dir;
    const auto script = dir.path() / "input.txt";
    { std::ofstream(script) << "1200 tap NextBtn\n"; }
    const auto report = Play({"--level", "1", "--autoplay", "--frames", "1500", "--input", script.string()}, dir);
    const auto& run = report.at("run");
    EXPECT_EQ(run["lv_Id"], 2) << run.dump();
    EXPECT_EQ(run["outcome"], "playing");
    EXPECT_FALSE(DialogShown(report, "ResultDlg"));
    const auto prefs = nlohmann::json::parse(ReadFile(dir.path() / "data" / "prefs.json"));
    const auto record = nlohmann::json::parse(prefs.at("AppData").get<std::string>());
    EXPECT_EQ(record["scenesLevelOK"][0], 1);
    EXPECT_EQ(record["lv_Id"], 2);
}

// `--level L` plays with the par loadout of L: the hero's attack and health are those of
// the table's hero, weapon and upgrade levels, whatever the record holds.
TEST(RunScenarioTest, ALevelFromTheCommandLinePlaysWithItsParLoadout) {
    game::ConfigAssets tables;
    std::vector<std::string> errors;
    ASSERT_TRUE(tables.Load(std::filesystem::path(GAME_SOURCE_DIR) / "assets", errors)) << errors.front();
    for (int level : {1, 200}) {
        const game::ParLoadoutInfo* par = tables.parLoadoutConfig.GetInfo(level);
        ASSERT_NE(par, nullptr) << level;
        const int atk = tables.weaponConfig.GetInfo(par->weapon)->atk + UpInfo::Value(0.2f, 25, par->atkLv) - 25;
        const int hp = tables.skinConfig.GetInfo(par->hero)->hp + UpInfo::Value(0.5f, 50, par->hpLv) - 50;
        TempDir dir;
        const auto report = Play({"--level", std::to_string(level), "--frames", "60"}, dir);
        const auto& hero = report.at("run").at("hero");
        EXPECT_EQ(hero["attackNum"].get<double>(), atk) << level;
        EXPECT_EQ(hero["maxbloodVolume"].get<double>(), hp) << level;
    }
}

}  // namespace
