// SPDX-License-Identifier: MIT
#include "config/ConfigAssets.h"

#include <sstream>

#include "config/CsvReader.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"

namespace game {

// `column` counts from 0 but prints from 1, and the header name is added only when the header has
// a non-empty cell there. A negative column leaves the message at row level.
std::string ConfigAssets::Where(const TableSource& source, int line, int column) {
    std::ostringstream out;
    out << source.file << ": row " << line;
    if (column >= 0) {
        out << ", column " << column + 1;
        if (static_cast<std::size_t>(column) < source.head.size() && !source.head[column].empty())
            out << " (" << source.head[column] << ")";
    }
    out << ": ";
    return out.str();
}

bool ConfigAssets::Load(const std::filesystem::path& assetsDir, std::vector<std::string>& errors) {
    struct Item {
        BaseConfig* table;
        const char* file;
    };
    const Item items[] = {
        {&levelInfoConfig, kLevels},
        {&enemyPropConfig, kEnemies},
        {&signInConfig, kSignIn},
        {&skillConfig, kSkills},
        {&skillDetailedConfig, kSkillGrades},
        {&skinConfig, kHeroes},
        {&tailConfig, kTrails},
        {&weaponConfig, kWeapons},
        {&languageConfig, kLanguage},
        {&parLoadoutConfig, kParLoadout},
    };
    // Earlier pointers returned by Source() point into this vector, so a reload invalidates them.
    sources_.clear();
    // Set before the import, so a failed load still counts as an attempt and SharedLoaded() does
    // not repeat it.
    attempted_ = true;
    bool all = true;
    for (const Item& item : items) {
        TableSource source;
        source.file = std::string("config/") + item.file;
        CsvTable csv;
        std::string error;
        if (!CsvReader::ReadFile(assetsDir / "config" / item.file, source.file, csv, error)) {
            // An unreadable file still replaces the records, so stale ones never linger.
            item.table->ReSetData({}, {});
            source.error = error;
        } else {
            source.head = csv.head;
            // With a header but no rows, the header's line stands in, so "one past the last line"
            // still names a real place to add a row.
            source.lastLine = csv.rowLines.empty() ? csv.headLine : csv.rowLines.back();
            const bool ok = item.table->ReSetData(csv.head, csv.rows);
            // Each record starts on a row of its own; in the enemy table only rows with a
            // level key start one.
            for (std::size_t r = 0; r < csv.rows.size(); ++r) {
                const bool continues = item.table == &enemyPropConfig &&
                                       !BaseConfig::IsPresent(csv.rows[r], EnemyPropConfig::kLv) &&
                                       !source.recordRows.empty();
                if (continues) {
                    source.recordRows.back().push_back(csv.rowLines[r]);
                } else {
                    source.recordRows.push_back({csv.rowLines[r]});
                }
            }
            if (!ok) {
                const ConfigError& failure = item.table->lastError();
                // A negative row means the failure belongs to the header; otherwise it indexes the
                // data rows and is mapped to a file line, which differs where blank lines or
                // quoted line breaks occur.
                const int line = failure.row < 0 ? csv.headLine : csv.rowLines[static_cast<std::size_t>(failure.row)];
                source.error = Where(source, line, failure.column) + failure.message;
            }
        }
        source.loaded = source.error.empty();
        if (!source.loaded) {
            errors.push_back(source.error);
            all = false;
        }
        // Stored for failed tables too, so Source() can still supply the reason.
        sources_.emplace_back(item.table, std::move(source));
    }
    languageConfig.InitDic();
    loaded_ = all;
    return all;
}

// Matches by address, so only a table that is a member of this same set is found. Null before the
// first Load.
const TableSource* ConfigAssets::Source(const BaseConfig& table) const {
    for (const auto& [t, source] : sources_) {
        if (t == &table) return &source;
    }
    return nullptr;
}

ConfigAssets& ConfigAssets::Shared() {
    static ConfigAssets shared;
    return shared;
}

ConfigAssets& ConfigAssets::SharedLoaded() {
    ConfigAssets& shared = Shared();
    if (!shared.attempted_) {
        std::vector<std::string> errors;
        shared.Load(engine::Paths::assets(), errors);
        for (const std::string& line : errors) engine::LogError(line);
    }
    return shared;
}

// Imports again on each call, whatever `attempted_` says.
bool ConfigAssets::LoadShared(const std::filesystem::path& assetsDir, std::vector<std::string>& errors) {
    return Shared().Load(assetsDir, errors);
}

}  // namespace game
