// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// What the command line asked for. Parsed once in main and read by GameApp.
struct LaunchOptions {
    bool headless = false;
    long long frames = -1;  // -1: run until the player quits
    std::string dataDir;
    std::string assetsDir;
    std::optional<std::uint64_t> seed;
    std::string logLevel = "info";
    std::string reportFile;
    std::string windowSize;  // "WxH"
    std::string screenshotFile;
    std::string scene;  // empty: the normal start
    std::string inputFile;
    std::string language;
    bool checkAssets = false;
    int level = 0;  // 0: the normal start
    bool autoplay = false;
    bool career = false;
    std::string writePar;               // with career: the par loadout table to write at the end
    std::vector<std::string> settings;  // key=value overrides
};

// Parses the command line. Returns an exit code when the program should stop at once
// (help shown, or a bad option reported on one line).
std::optional<int> ParseLaunchOptions(int argc, char** argv, LaunchOptions& out);

}  // namespace game
