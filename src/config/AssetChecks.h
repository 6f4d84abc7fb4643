// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace game {

class ConfigAssets;

// The content checks run by `game --check-assets`: the tables' check is built in, every
// other subsystem registers one for its own data (layouts, clips, sounds, sprites). A
// check returns false and sets `error` to one line naming the file and the place at fault.
// The registry lives for the whole process; register from the subsystem's set-up code.
class AssetChecks {
public:
    using Check = std::function<bool(const std::filesystem::path& assetsDir, std::string& error)>;

    // Registers or replaces the check called `name`.
    static void Register(std::string name, Check check);
    static void Unregister(const std::string& name);
    static std::vector<std::string> Names();

    // Runs every registered check in registration order; each failure adds its line.
    static bool RunAll(const std::filesystem::path& assetsDir, std::vector<std::string>& errors);
};

// The tables under `assetsDir`/config: every import finishes and every key the game can
// ask for exists. Errors name file, row and column.
bool CheckConfigTables(const std::filesystem::path& assetsDir, std::vector<std::string>& errors);
// The same over tables already imported (the game's shared set at start, read only once).
bool CheckConfigTables(const ConfigAssets& tables, std::vector<std::string>& errors);

// Every content check: the tables first, then each registered check. On failure `error`
// holds the first reason (one line); every reason is also written to the log.
bool CheckAssets(const std::filesystem::path& assetsDir, std::string& error);

}  // namespace game
