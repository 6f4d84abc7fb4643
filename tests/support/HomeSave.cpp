// SPDX-License-Identifier: MIT
#include "support/HomeSave.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/GameProcess.h"

namespace testsupport {

// Makes a player's save by running the game briefly, then lets a test change it. The record is
// JSON text held in a string inside prefs.json, so ReadRecord parses twice, and WriteRecord dumps
// the record before it dumps the file around it.
bool MakeHomeSave(const std::filesystem::path& data, const std::function<void(nlohmann::ordered_json&)>& edit) {
    const GameRun run = RunGame({"--headless", "--data-dir", data.string(), "--level", "1", "--frames", "10"});
    if (run.exitCode != 0 || !std::filesystem::exists(data / "prefs.json")) {
        ADD_FAILURE() << "the run that makes the save failed (exit " << run.exitCode << "):\n" << run.output;
        return false;
    }
    if (edit) {
        nlohmann::ordered_json record = ReadRecord(data);
        edit(record);
        WriteRecord(data, record);
    }
    return true;
}

nlohmann::ordered_json ReadRecord(const std::filesystem::path& data) {
    const auto prefs = nlohmann::json::parse(ReadFile(data / "prefs.json"));
    return nlohmann::ordered_json::parse(prefs.at("AppData").get<std::string>());
}

void WriteRecord(const std::filesystem::path& data, const nlohmann::ordered_json& record) {
    // The file is read again first, so entries other than AppData survive the rewrite.
    auto prefs = nlohmann::json::parse(ReadFile(data / "prefs.json"));
    prefs["AppData"] = record.dump();
    // The temporary stream closes at the end of this statement, which flushes the file.
    std::ofstream(data / "prefs.json", std::ios::trunc) << prefs.dump();
}

}  // namespace testsupport
