// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/GameDebugLog.h"
#include "platform/log/Log.h"

namespace {

using Level = GameDebugLog::LogLevel;

// Checks where log calls end up. While applicationRunning is set, lines go to a bounded buffer in
// memory; otherwise they go to the engine's log at the matching level. Exceptions are reported to
// the engine's log in both states. The buffer and the flag are static and outlive a test, so both
// are reset before and after each one.
struct GameDebugLogTest : ::testing::Test {
    std::vector<std::pair<engine::LogLevel, std::string>> engineLines;
    int listener = 0;
    void SetUp() override {
        GameDebugLog::Clear();
        GameDebugLog::applicationRunning = true;
        listener = engine::AddLogListener([this](engine::LogLevel l, const std::string& s) {
            engineLines.push_back({l, s});
        });
    }
    void TearDown() override {
        // The listener captures this, so it has to be removed before the fixture is destroyed.
        engine::RemoveLogListener(listener);
        GameDebugLog::applicationRunning = true;
        GameDebugLog::Clear();
    }
};

TEST_F(GameDebugLogTest, KeepsTheTwentyOneNewestEntriesInCallOrder) {
    for (int i = 0; i < 30; ++i) GameDebugLog::Log("line {0}", i);
    const auto& logs = GameDebugLog::logs();
    ASSERT_EQ(logs.size(), 21u);
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(logs[i].Msg, "line " + std::to_string(i + 9));
        EXPECT_EQ(logs[i].Level, Level::Normal);
    }
    EXPECT_TRUE(engineLines.empty());  // while the game runs, nothing goes to the engine's log
}

// Logging must not fail because of its own format string: a message that cannot be formatted is
// stored as written. Placeholders are numbered, so arguments may be used in any order, and may
// carry a format such as .2f.
TEST_F(GameDebugLogTest, FormatsPositionallyAndKeepsMessagesThatDoNotFit) {
    GameDebugLog::LogWarning("{1} before {0}", "a", 2);
    GameDebugLog::LogError("{0:.2f}s", 1.5);
    GameDebugLog::Log("no arguments {0} {");       // passed through as it is
    GameDebugLog::Log("{0} and {1}", "only one");  // too few arguments: kept unformatted
    const auto& logs = GameDebugLog::logs();
    ASSERT_EQ(logs.size(), 4u);
    EXPECT_EQ(logs[0].Msg, "2 before a");
    EXPECT_EQ(logs[0].Level, Level::Warning);
    EXPECT_EQ(logs[1].Msg, "1.50s");
    EXPECT_EQ(logs[1].Level, Level::Error);
    EXPECT_EQ(logs[2].Msg, "no arguments {0} {");
    EXPECT_EQ(logs[3].Msg, "{0} and {1}");
}

TEST_F(GameDebugLogTest, OutsideTheGameLinesGoToTheEngineLogByLevel) {
    GameDebugLog::applicationRunning = false;
    GameDebugLog::Log("info {0}", 1);
    GameDebugLog::LogWarning("warn");
    GameDebugLog::LogError("err");
    // A line sent straight to OutputLog at the Exception level reaches neither the buffer nor the
    // engine's log here; exceptions are reported through LogException.
    GameDebugLog::OutputLog(Level::Exception, "dropped");
    EXPECT_TRUE(GameDebugLog::logs().empty());
    using L = engine::LogLevel;
    EXPECT_EQ(engineLines,
              (std::vector<std::pair<L, std::string>>{{L::Info, "info 1"}, {L::Warning, "warn"}, {L::Error, "err"}}));
}

TEST_F(GameDebugLogTest, ExceptionsAreBufferedWithTheirTraceAndAlwaysReported) {
    GameDebugLog::LogException(std::runtime_error("boom"), "at Level::Build");
    ASSERT_EQ(GameDebugLog::logs().size(), 1u);
    // The trace follows the message after a space and a line break, within the same entry.
    EXPECT_EQ(GameDebugLog::logs()[0].Msg, "boom \nat Level::Build");
    EXPECT_EQ(GameDebugLog::logs()[0].Level, Level::Exception);
    GameDebugLog::applicationRunning = false;
    GameDebugLog::LogException(std::runtime_error("again"));
    // Still 1: outside the game the second exception is not buffered.
    EXPECT_EQ(GameDebugLog::logs().size(), 1u);
    // Both exceptions reached the engine's log, the first one although the game was running, so
    // index 1 is the second.
    ASSERT_EQ(engineLines.size(), 2u);
    EXPECT_EQ(engineLines[1].first, engine::LogLevel::Error);
    EXPECT_NE(engineLines[1].second.find("again"), std::string::npos);
}

}  // namespace
