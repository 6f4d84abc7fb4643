// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "config/EnemyPropConfig.h"
#include "config/LanguageConfig.h"
#include "config/LevelInfoConfig.h"
#include "config/ParLoadoutConfig.h"
#include "config/SignInConfig.h"
#include "config/SkillConfig.h"
#include "config/SkillDetailedConfig.h"
#include "config/SkinConfig.h"
#include "config/TailConfig.h"
#include "config/WeaponConfig.h"

namespace game {

// Where one table came from, so later checks can name the file, row and column.
struct TableSource {
    std::string file;                          // relative to the assets folder, "config/levels.csv"
    std::vector<std::string> head;             // header cells
    std::vector<std::vector<int>> recordRows;  // per record, the file lines of its rows
    int lastLine = 1;                          // last line of the file that holds a row
    bool loaded = false;                       // the file was read and every row imported
    std::string error;                         // why not, naming file, row and column

    // The line a record starts on.
    int RecordLine(std::size_t record) const {
        return record < recordRows.size() && !recordRows[record].empty() ? recordRows[record].front() : lastLine;
    }
};

// The table assets of the game, imported from the CSV files under assets/config/ through
// each table's ReSetData. One set is shared by the whole process (Shared()); tests build
// their own. Read-only once loaded; the managers point into it.
class ConfigAssets {
public:
    ConfigAssets() = default;
    ConfigAssets(const ConfigAssets&) = delete;
    ConfigAssets& operator=(const ConfigAssets&) = delete;

    LevelInfoConfig levelInfoConfig;
    EnemyPropConfig enemyPropConfig;
    SignInConfig signInConfig;
    SkillConfig skillConfig;
    SkillDetailedConfig skillDetailedConfig;
    SkinConfig skinConfig;
    TailConfig tailConfig;
    WeaponConfig weaponConfig;
    LanguageConfig languageConfig;
    ParLoadoutConfig parLoadoutConfig;

    // File names under assets/config/.
    static constexpr const char* kLevels = "levels.csv";
    static constexpr const char* kEnemies = "enemies.csv";
    static constexpr const char* kSignIn = "signin.csv";
    static constexpr const char* kSkills = "skills.csv";
    static constexpr const char* kSkillGrades = "skill_grades.csv";
    static constexpr const char* kHeroes = "heroes.csv";
    static constexpr const char* kTrails = "trails.csv";
    static constexpr const char* kWeapons = "weapons.csv";
    static constexpr const char* kLanguage = "language.csv";
    static constexpr const char* kParLoadout = "par_loadout.csv";

    // Imports every table from `assetsDir`/config. A table that fails keeps the records
    // before its failing row and the others still load. Returns true when all imports
    // finished; `errors` gets one line per failure.
    bool Load(const std::filesystem::path& assetsDir, std::vector<std::string>& errors);
    bool loaded() const { return loaded_; }

    const TableSource* Source(const BaseConfig& table) const;

    // The process-wide set; LoadShared fills it from the assets folder once.
    static ConfigAssets& Shared();
    static bool LoadShared(const std::filesystem::path& assetsDir, std::vector<std::string>& errors);
    // The shared set, imported from engine::Paths::assets() on first use when nobody loaded
    // it yet (failures go to the error log once).
    static ConfigAssets& SharedLoaded();

    // A message naming a place in a table: "config/levels.csv: row 12, column 3 (allTime): …".
    // `line` is a file line, `column` a cell index from 0 (-1: the whole row).
    static std::string Where(const TableSource& source, int line, int column);

private:
    std::vector<std::pair<const BaseConfig*, TableSource>> sources_;
    bool loaded_ = false;
    bool attempted_ = false;
};

}  // namespace game
