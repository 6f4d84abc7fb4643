// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/HomeSave.h"

namespace {

namespace fs = std::filesystem;
using testsupport::MakeHomeSave;
using testsupport::ReadRecord;
using testsupport::RunGame;
using testsupport::TempDir;
using testsupport::WriteRecord;

// Plays `script` on the home screen of the save in `data`, then quits the way the game does.
void Play(const TempDir& dir, const fs::path& data, const std::string& script, int frames,
          const std::vector<std::string>& more = {}) {
    const fs::path input = dir.path() / "input.txt";
    { std::ofstream(input) << script; }
    std::vector<std::string> args{"--headless", "--data-dir",           data.string(), "--seed",      "3",
                                  "--frames",   std::to_string(frames), "--input",     input.string()};
    args.insert(args.end(), more.begin(), more.end());
    const auto run = RunGame(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
}

// Through the real frame loop: the home button opens the calendar, today's day is claimed
// and paid, and the quit stores both; a second start the same day has nothing to claim.
TEST(SignInScenarioTest, TheClaimOfTodayIsPaidAndSavedOnce) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    ASSERT_TRUE(MakeHomeSave(data));
    auto record = ReadRecord(data);
    record["moneyNum"] = 40.0;
    WriteRecord(data, record);

    Play(dir, data, "60 tap SignInBtn\n90 tap GetBtn\n", 200);
    record = ReadRecord(data);
    EXPECT_EQ(record.at("dayHaveOk"), nlohmann::json({true, false, false, false, false, false}));
    EXPECT_EQ(record.at("moneyNum").get<double>(), 140.0);
    EXPECT_EQ(record.at("yesDay"), 0);
    const std::string today = record.at("myTime").get<std::string>();
    EXPECT_EQ(today.size(), 8u) << today;

    // Again the same day: the claimed look, no money, the day stays where it was.
    Play(dir, data, "60 tap SignInBtn\n90 tap GetBtn\n100 tap AdGetBtn\n", 200);
    record = ReadRecord(data);
    EXPECT_EQ(record.at("moneyNum").get<double>(), 140.0);
    EXPECT_EQ(record.at("yesDay"), 0);
    EXPECT_EQ(record.at("myTime"), today);
}

// The video button with the desktop's video stand-in watched to its end pays twice; closed
// early it pays nothing and the day stays open.
TEST(SignInScenarioTest, AWatchedVideoDoublesTheClaim) {
    for (const char* outcome : {"watched", "closed"}) {
        TempDir dir;
        const fs::path data = dir.path() / "data";
        ASSERT_TRUE(MakeHomeSave(data));
        Play(dir, data, "60 tap SignInBtn\n90 tap AdGetBtn\n", 400,
             {"--set", std::string("sdk.video.outcome=") + outcome, "--set", "sdk.video.seconds=1"});
        const auto record = ReadRecord(data);
        const bool watched = std::string(outcome) == "watched";
        EXPECT_EQ(record.at("moneyNum").get<double>(), watched ? 200.0 : 0.0) << outcome;
        EXPECT_EQ(record.at("dayHaveOk")[0].get<bool>(), watched) << outcome;
    }
}

// A save whose last sign-in day lies after today (a clock set back) opens without a claim.
TEST(SignInScenarioTest, ASaveFromALaterDayGrantsNothing) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    ASSERT_TRUE(MakeHomeSave(data));
    auto record = ReadRecord(data);
    record["myTime"] = "21001231";
    record["dayHaveOk"] = {true, false, false, false, false, false};
    WriteRecord(data, record);
    Play(dir, data, "60 tap SignInBtn\n90 tap GetBtn\n", 160);
    record = ReadRecord(data);
    EXPECT_EQ(record.at("yesDay"), 0);
    EXPECT_EQ(record.at("yesDayAll"), 0);
    EXPECT_EQ(record.at("myTime"), "21001231");
    EXPECT_EQ(record.at("moneyNum").get<double>(), 0.0);
}

}  // namespace
