// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace engine {

// Where the game finds its assets and keeps its files. Set once at start from the
// command line; the defaults follow the XDG base directories.
class Paths {
public:
    static constexpr const char* kGameFolder = "swipeblade";

    // Assets: next to the binary unless set.
    static const std::filesystem::path& assets();
    static void SetAssets(std::filesystem::path dir);
    // Save record and preferences: $XDG_DATA_HOME/swipeblade (or ~/.local/share/swipeblade).
    static const std::filesystem::path& dataDir();
    static void SetDataDir(std::filesystem::path dir);
    // User settings: $XDG_CONFIG_HOME/swipeblade (or ~/.config/swipeblade).
    static const std::filesystem::path& configDir();
    static void SetConfigDir(std::filesystem::path dir);
    // The folder of the running binary.
    static std::filesystem::path executableDir();
};

}  // namespace engine
