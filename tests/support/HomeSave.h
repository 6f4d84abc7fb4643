// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

namespace testsupport {

// The save of a player past the tutorial, made by the game binary itself for the scenario
// tests that start on the home screen: a short headless run of level 1 (a level started
// from the command line takes the tutorial as done), quit the way the game quits. `edit`,
// when given, then changes the save record. False, with a test failure that shows the
// run's output, when the run or the save fails.
bool MakeHomeSave(const std::filesystem::path& data, const std::function<void(nlohmann::ordered_json&)>& edit = {});

// The save record in the data folder's prefs.json, in its stored key order.
nlohmann::ordered_json ReadRecord(const std::filesystem::path& data);
// Writes `record` back as the save record of the data folder's prefs.json.
void WriteRecord(const std::filesystem::path& data, const nlohmann::ordered_json& record);

}  // namespace testsupport
