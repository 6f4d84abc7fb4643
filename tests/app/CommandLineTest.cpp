// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

using testsupport::ReadFile;
using testsupport::RunGame;
using testsupport::TempDir;

// Runs the game binary as a user would from a shell and judges it by exit code, output and report
// file. The tests cover the help text, arguments that must stop the start, and a short headless
// run whose report has to agree with the options given. Each run is a process of its own, so no
// state passes between tests.
TEST(CommandLineTest, HelpListsTheOptionsAndExitsCleanly) {
    const auto run = RunGame({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--headless", "--frames", "--data-dir", "--assets", "--seed", "--log-level", "--report"})
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

TEST(CommandLineTest, StartUpFailuresExitNonZeroWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        // A piece of the expected output; it also labels the case when the exit code is wrong.
        std::string says;
    };
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--headless", "--assets", "/nonexistent/assets"}, "assets folder not found"},
        {{"--headless", "--frames", "-3"}, "--frames"},
        {{"--headless", "--window", "12by30"}, "--window"},
        {{"--headless", "--scene", "nowhere", "--frames", "1"}, "unknown scene"},
    };
    for (const Case& c : cases) {
        const auto run = RunGame(c.args);
        EXPECT_NE(run.exitCode, 0) << c.says;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

TEST(CommandLineTest, FramesThenQuitWritesTheReport) {
    TempDir dir;
    const auto report = dir.path() / "r.json";
    const auto run = RunGame({"--headless", "--frames", "120", "--seed", "77", "--data-dir",
                              (dir.path() / "data").string(), "--report", report.string()});
    // Asserted, because a failed run may leave no report for the next line to parse.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto json = nlohmann::json::parse(ReadFile(report));
    EXPECT_EQ(json["frames"], 120);
    EXPECT_EQ(json["seed"], 77);
    EXPECT_FALSE(json.contains("AppData")) << "the save record stays out of the report";
    // The run's own cost: every frame counted, the process measured.
    const auto& perf = json.at("perf");
    EXPECT_EQ(perf["frames"], 120);
    EXPECT_GT(perf["fps"].get<double>(), 0.0);
    // A median can equal the largest frame time but not exceed it, which holds on a machine of any
    // speed.
    EXPECT_LE(perf["frameMsP50"].get<double>(), perf["frameMsMax"].get<double>());
    EXPECT_GT(perf["peakRssMiB"].get<double>(), 0.0);
    EXPECT_GT(perf["cpuSeconds"].get<double>(), 0.0);
    EXPECT_GT(perf["firstFrameMs"].get<double>(), 0.0);
    // The steps of the start, in the order they ran, before the first frame.
    const auto& steps = perf.at("startMs");
    // Carries the last step's time through the loop: each step may equal the one before but not
    // precede it, and after the loop it holds the time of "scene", compared with the first frame.
    double previous = 0.0;
    for (const char* step : {"main", "settings", "content", "scene"}) {
        // Has to stop the test when a step is missing, since operator[] on a const JSON object
        // must not be given an absent key.
        ASSERT_TRUE(steps.contains(step)) << step << " in " << steps.dump();
        EXPECT_GE(steps[step].get<double>(), previous) << step;
        previous = steps[step].get<double>();
    }
    EXPECT_LE(previous, perf["firstFrameMs"].get<double>());
}

}  // namespace
