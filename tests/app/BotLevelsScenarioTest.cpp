// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

using testsupport::ReadFile;
using testsupport::RunGame;
using testsupport::TempDir;

// `game --headless --level L --autoplay` with no frame budget: the bot plays the level,
// retrying a lost attempt with a new seed (up to 12 attempts), and the game quits once it
// is done. Every level is won within its limit, and the report names the attempt's seed.
class BotLevelsScenarioTest : public ::testing::TestWithParam<int> {};

TEST_P(BotLevelsScenarioTest, TheBotWinsTheLevelAndNamesItsSeed) {
    const int level = GetParam();
    TempDir dir;
    const auto report = dir.path() / "r.json";
    const auto run = RunGame({"--headless", "--level", std::to_string(level), "--autoplay", "--seed", "1", "--data-dir",
                              (dir.path() / "data").string(), "--report", report.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto state = nlohmann::json::parse(ReadFile(report));
    const auto& r = state.at("run");
    const auto& bot = state.at("bot");
    EXPECT_EQ(r["lv_Id"], level);
    EXPECT_EQ(r["outcome"], "won") << r.dump() << "\n" << bot.dump();
    EXPECT_EQ(r["kills"], r["targets"]);
    EXPECT_GE(r["left"].get<double>(), 0.0);
    EXPECT_EQ(bot["seed"], state["seed"]) << "the report names the seed of the attempt that ends the run";
    if (bot["attempt"].get<int>() == 1) {
        EXPECT_EQ(bot["seed"], 1);
    }
}

// Every level of the campaign, each a test of its own so that CTest spreads them over
// its jobs. A level plays with its par loadout, the hero a player has on reaching it.
INSTANTIATE_TEST_SUITE_P(Campaign, BotLevelsScenarioTest, ::testing::Range(1, 241),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

// A lost attempt is played again on the same level with a seed of its own, so a report can
// name it; Again no longer falls back to the scene's progress.
TEST(BotRetryScenarioTest, ALostAttemptIsPlayedAgainWithAnotherSeed) {
    TempDir dir;
    const auto report = dir.path() / "r.json";
    // The bot leaves the first attempt alone: it is lost to the clock, revive declined.
    const auto run =
        RunGame({"--headless", "--level", "12", "--autoplay", "--seed", "5", "--set", "bot.maxAttempts=2", "--set",
                 "bot.idleAttempts=1", "--data-dir", (dir.path() / "data").string(), "--report", report.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto state = nlohmann::json::parse(ReadFile(report));
    const auto& bot = state.at("bot");
    EXPECT_EQ(bot["attempt"], 2) << bot.dump();
    EXPECT_EQ(bot["firstSeed"], 5);
    EXPECT_NE(bot["seed"], 5);
    EXPECT_EQ(state["run"]["lv_Id"], 12);
    EXPECT_EQ(state["run"]["outcome"], "won") << state["run"].dump();
}

}  // namespace
