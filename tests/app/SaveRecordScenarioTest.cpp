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

// The record is JSON text held in a string, so prefs.json is parsed first and its AppData value
// parsed again. The ordered type keeps keys as written, which the first and last key checks need;
// plain json would sort them.
nlohmann::ordered_json StoredRecord(const fs::path& dataDir) {
    const auto prefs = nlohmann::json::parse(ReadFile(dataDir / "prefs.json"));
    return nlohmann::ordered_json::parse(prefs.at("AppData").get<std::string>());
}

TEST(SaveRecordScenarioTest, AFirstRunLeavesTheWholeRecord) {
    TempDir dir;
    const auto run = RunGame({"--headless", "--frames", "120", "--data-dir", dir.str()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto record = StoredRecord(dir.path());
    // Fatal on a mismatch, because stepping back from the end of an empty record below would be
    // invalid.
    ASSERT_EQ(record.size(), 51u);
    EXPECT_EQ(record.begin().key(), "first");
    EXPECT_EQ((--record.end()).key(), "stopClickIn");
    EXPECT_EQ(record["languageType"], 0);
    EXPECT_FALSE(record["id"].get<std::string>().empty());
    EXPECT_FALSE(record["beginSwitchTime"].get<std::string>().empty()) << "quitting stamps the leave time";
}

TEST(SaveRecordScenarioTest, GarbageIsKeptAsideAndAValidRecordWritten) {
    TempDir dir;
    ASSERT_EQ(RunGame({"--headless", "--frames", "10", "--data-dir", dir.str()}).exitCode, 0);
    { std::ofstream(dir.path() / "prefs.json", std::ios::trunc) << "\x01garbage{{"; }
    const auto run = RunGame({"--headless", "--frames", "120", "--data-dir", dir.str()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Parsing throws if the garbage is still in prefs.json, so this also proves it was replaced by
    // a full record.
    EXPECT_EQ(StoredRecord(dir.path()).size(), 51u);
    bool kept = false;
    // The copy's name is left open: another file directly in the data directory counts if its
    // bytes match exactly.
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (entry.path().filename() != "prefs.json" && ReadFile(entry.path()) == "\x01garbage{{") kept = true;
    }
    EXPECT_TRUE(kept) << "the unreadable file stays beside the new one";
}

}  // namespace
