// SPDX-License-Identifier: MIT
#include "config/ConfigValidator.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "core/AppData.h"
#include "core/Enums.h"

namespace game {

namespace {

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// Runs the checks of one table; knows where its records sit in the file.
class TableCheck {
public:
    // Keeps a copy of the source. A table the assets have no source for leaves the default one,
    // whose `loaded` is false, so Imported() fails.
    TableCheck(const ConfigAssets& assets, const BaseConfig& table, std::vector<std::string>& errors)
        : errors_(errors) {
        if (const TableSource* found = assets.Source(table)) source_ = *found;
    }

    // False (with the import's own error) when the table did not import completely.
    bool Imported() {
        // Callers stop on false: a partly imported table would otherwise add a missing-key line
        // for each record that was not reached.
        if (source_.loaded) return true;
        errors_.push_back(source_.error.empty() ? source_.file + ": the table was never imported" : source_.error);
        return false;
    }

    // Finds the record of every key in order; a missing key is reported at the row where
    // it would follow the previous key that was found.
    template <class Info, class Key, class Find>
    void RequireKeys(const std::vector<Info>& infos, const std::vector<Key>& keys, Find&& find, const char* what) {
        int expectedLine = source_.head.empty() ? 2 : FirstDataLine();
        for (const Key& key : keys) {
            const Info* info = find(key);
            // `find` has to return a pointer into `infos` itself, or null; the subtraction below
            // turns it into the record's index, which a pointer to a copy would make meaningless.
            if (info) {
                // A missing key belongs after the last row of the key before it.
                const auto index = static_cast<std::size_t>(info - infos.data());
                expectedLine =
                    (index < source_.recordRows.size() ? source_.recordRows[index].back() : source_.RecordLine(index)) +
                    1;
                continue;
            }
            errors_.push_back(ConfigAssets::Where(source_, expectedLine, 0) + "no row for " + what + " " +
                              Quote(KeyText(key)));
        }
    }

    // A later row with a key already used is never reached by a lookup: an authoring slip.
    template <class Info, class KeyOf>
    void RejectDuplicates(const std::vector<Info>& infos, KeyOf&& keyOf, const char* what) {
        // Keys are compared as text, so tables with string keys and tables with integer ids share
        // this code.
        std::map<std::string, std::size_t> first;
        for (std::size_t i = 0; i < infos.size(); ++i) {
            const std::string key = KeyText(keyOf(infos[i]));
            // emplace leaves an existing entry alone, so each repeat names the first use: the same
            // key on rows 2, 5 and 9 gives two lines, both pointing back to row 2.
            const auto [it, fresh] = first.emplace(key, i);
            if (fresh) continue;
            errors_.push_back(ConfigAssets::Where(source_, source_.RecordLine(i), 0) + std::string(what) + " " +
                              Quote(key) + " repeats row " + std::to_string(source_.RecordLine(it->second)) +
                              ", so this row is never read");
        }
    }

    // `info` must be an element of `infos`, not a copy, because its position is worked out from
    // its address. `column` counts from 0, and `rowOfRecord` selects one file row of a record that
    // spans several.
    template <class Info>
    void Report(const std::vector<Info>& infos, const Info& info, int column, const std::string& message,
                std::size_t rowOfRecord = 0) {
        const auto index = static_cast<std::size_t>(&info - infos.data());
        int line = source_.RecordLine(index);
        // Falls back to the record's first row when the record has fewer file rows than
        // `rowOfRecord` asks for.
        if (index < source_.recordRows.size() && rowOfRecord < source_.recordRows[index].size())
            line = source_.recordRows[index][rowOfRecord];
        errors_.push_back(ConfigAssets::Where(source_, line, column) + message);
    }

    const TableSource& source() const { return source_; }

private:
    int FirstDataLine() const { return source_.recordRows.empty() ? source_.lastLine + 1 : source_.RecordLine(0); }

    static std::string KeyText(const std::string& key) { return key; }
    static std::string KeyText(int key) { return std::to_string(key); }

    TableSource source_;
    std::vector<std::string>& errors_;
};

// Gives 0 to count - 1, so 3 becomes 0, 1, 2. A negative count is treated as 0, since converting
// it to an unsigned size would ask for a huge vector.
std::vector<int> Ids(int count) {
    std::vector<int> ids(static_cast<std::size_t>(count > 0 ? count : 0));
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}

// The screens list one entry per id from 0 up to the highest, so a table may be longer
// than the save's lists but must not have gaps.
template <class Info>
std::vector<int> IdsUpTo(const std::vector<Info>& infos, int count) {
    // Starting from count - 1 keeps every id the save needs in the list even when the table is
    // short. With a count of 6 and ids 0 to 5 and 8, the result runs to 8, so 6 and 7 are reported
    // as gaps.
    int highest = count - 1;
    for (const Info& info : infos) highest = std::max(highest, info.id);
    return Ids(highest + 1);
}

// Checks coverage and repeats first, then the limits of the required levels.
void CheckLevels(const ConfigAssets& a, const ConfigRequirements& req, std::vector<std::string>& errors) {
    TableCheck check(a, a.levelInfoConfig, errors);
    if (!check.Imported()) return;
    const auto& infos = a.levelInfoConfig.infos;
    const auto keys = req.LevelKeys();
    check.RequireKeys(
        infos, keys, [&](const std::string& k) { return a.levelInfoConfig.GetInfo(k); }, "level");
    check.RejectDuplicates(
        infos, [](const LevelInfo& info) { return info.id; }, "level");
    // Walks the required keys rather than the records, so a level that no key asks for is not held
    // to this rule. One positive limit is enough, and a missing level is skipped here because
    // RequireKeys has reported it.
    for (const std::string& key : keys) {
        const LevelInfo* info = a.levelInfoConfig.GetInfo(key);
        // Neither limit would end the run the moment it starts.
        if (info && info->allTime <= 0 && info->steps <= 0)
            check.Report(infos, *info, 2, "level " + Quote(key) + " has neither a time limit nor a move limit");
    }
}

// Level coverage is checked per record, the enemy values per item inside each record.
void CheckEnemies(const ConfigAssets& a, const ConfigRequirements& req, std::vector<std::string>& errors) {
    TableCheck check(a, a.enemyPropConfig, errors);
    if (!check.Imported()) return;
    const auto& infos = a.enemyPropConfig.infos;
    check.RequireKeys(
        infos, req.LevelKeys(), [&](const std::string& k) { return a.enemyPropConfig.GetInfo(k); }, "level");
    check.RejectDuplicates(
        infos, [](const EnemyPropInfo& info) { return info.lv; }, "level");
    for (const EnemyPropInfo& info : infos) {
        for (std::size_t i = 0; i < info.nemyPropItemList.size(); ++i) {
            const EnemyPropItem& item = info.nemyPropItemList[i];
            const std::string who = "level " + Quote(info.lv) + ", enemy kind " + std::to_string(item.enemyID);
            // An empty name marks a number that the enum does not define.
            if (EnumName(static_cast<Enums::AiEnemyId>(item.enemyID)).empty())
                check.Report(infos, info, 1, who + " is not an enemy kind", i);
            else if (item.hp <= 0.0f)
                check.Report(infos, info, 4, who + " has no health", i);
            // A cone of 1 degree or less never sweeps (its ray step rounds to nothing).
            else if (item.vision_angle <= 1.0f)
                check.Report(infos, info, 7, who + " needs a vision angle above 1 degree", i);
        }
    }
}

// Covers two tables: the skills with their draw weights, then the grades of each skill.
void CheckSkills(const ConfigAssets& a, const ConfigRequirements& req, std::vector<std::string>& errors) {
    {
        // The first table is checked in its own scope and without an early return, so the grades
        // below are still checked when the skill table failed to import.
        TableCheck check(a, a.skillConfig, errors);
        if (check.Imported()) {
            const auto& infos = a.skillConfig.infos;
            check.RequireKeys(
                infos, Ids(req.skills), [&](int id) { return a.skillConfig.GetInfo(id); }, "skill");
            check.RejectDuplicates(
                infos, [](const SkillInfo& info) { return info.id; }, "skill");
            // Wider than the weights themselves, so adding many large ones does not overflow an
            // int.
            long long sum = 0;
            int weighted = 0;
            for (const SkillInfo& info : infos) {
                if (info.percent < 0) check.Report(infos, info, 3, "a draw weight cannot be negative");
                sum += info.percent;
                // Only positive weights count as drawable. Weights 5, 0, 0 pass the sum test with
                // 5 but leave a single drawable skill, which the last test catches. Both totals
                // concern the whole column, so they are reported at the first record.
                if (info.percent > 0) ++weighted;
            }
            // The draw picks a number below the sum of the weights.
            if (!infos.empty() && sum <= 0) check.Report(infos, infos.front(), 3, "the draw weights add up to nothing");
            // A skill choice offers three different skills.
            else if (!infos.empty() && weighted < 3)
                check.Report(infos, infos.front(), 3, "fewer than three skills have a draw weight");
        }
    }
    TableCheck check(a, a.skillDetailedConfig, errors);
    if (!check.Imported()) return;
    const auto& infos = a.skillDetailedConfig.infos;
    check.RequireKeys(
        infos, Ids(req.skills), [&](int id) { return a.skillDetailedConfig.GetInfo(id); }, "skill");
    check.RejectDuplicates(
        infos, [](const SkillDetailedInfo& info) { return info.id; }, "skill");
    // The list lengths are tested before the sum, and each skill gets at most one line. The 0LL
    // start value makes accumulate add in long long.
    for (const SkillDetailedInfo& info : infos) {
        const std::string who = "skill " + std::to_string(info.id);
        // The choice draws one of four grades and reads the value of the grade drawn.
        if (info.percentList.size() < 4)
            check.Report(infos, info, 1, who + " needs four grade weights");
        else if (info.skillList.size() < 4)
            check.Report(infos, info, 2, who + " needs four grade values");
        else if (std::accumulate(info.percentList.begin(), info.percentList.end(), 0LL) <= 0)
            check.Report(infos, info, 1, who + ": the grade weights add up to nothing");
    }
}

// Shared by the hero, weapon and trail tables; `Table` needs `infos` whose records have an `id`,
// and a GetInfo that returns a pointer into them. `count` is the least number of ids required, and
// a longer table raises it through IdsUpTo.
template <class Table>
void CheckIds(const ConfigAssets& a, const Table& table, int count, const char* what,
              std::vector<std::string>& errors) {
    TableCheck check(a, table, errors);
    if (!check.Imported()) return;
    check.RequireKeys(
        table.infos, IdsUpTo(table.infos, count), [&](int id) { return table.GetInfo(id); }, what);
    check.RejectDuplicates(
        table.infos, [](const auto& info) { return info.id; }, what);
}

// Besides its own rows, this reads the hero, trail and weapon tables. If one of those failed to
// import, rewards that name its lost records are reported here as well.
void CheckSignIn(const ConfigAssets& a, const ConfigRequirements& req, std::vector<std::string>& errors) {
    TableCheck check(a, a.signInConfig, errors);
    if (!check.Imported()) return;
    const auto& infos = a.signInConfig.infos;
    check.RequireKeys(
        infos, Ids(req.signInDays), [&](int id) { return a.signInConfig.GetInfo(id); }, "day");
    check.RejectDuplicates(
        infos, [](const SignInInfo& info) { return info.id; }, "day");
    for (const SignInInfo& info : infos) {
        const std::string day = "day " + std::to_string(info.id);
        // The calendar shows every row, and each day's claim is kept in the save's list.
        if (info.id < 0 || info.id >= req.signInDays) {
            check.Report(infos, info, 0,
                         day + " is outside the " + std::to_string(req.signInDays) + "-day cycle of the save record");
            // The reward of a day outside the cycle is not examined, so such a row gives one line
            // only.
            continue;
        }
        const std::string n = std::to_string(info.num);
        // The kind decides how `num` is read: for 0 it is an amount that must be positive, for 1,
        // 2 and 3 it is an id in the hero, trail and weapon tables. Kind 2 with num 4 therefore
        // looks for trail effect 4.
        switch (info.type) {
            case 0:
                if (info.num <= 0) check.Report(infos, info, 4, day + " gives no money");
                break;
            case 1:
                if (!a.skinConfig.GetInfo(info.num))
                    check.Report(infos, info, 4, day + " gives hero " + n + ", which does not exist");
                break;
            case 2:
                if (!a.tailConfig.GetInfo(info.num))
                    check.Report(infos, info, 4, day + " gives trail effect " + n + ", which does not exist");
                break;
            case 3:
                if (!a.weaponConfig.GetInfo(info.num))
                    check.Report(infos, info, 4, day + " gives weapon " + n + ", which does not exist");
                break;
            default:
                check.Report(infos, info, 1, day + " has reward kind " + std::to_string(info.type) + ", not 0 to 3");
        }
    }
}

// The required keys are the names of the TextKey enum, so adding an enum entry makes a row for it
// compulsory.
void CheckLanguage(const ConfigAssets& a, const ConfigRequirements& req, std::vector<std::string>& errors) {
    TableCheck check(a, a.languageConfig, errors);
    if (!check.Imported()) return;
    const LanguageConfig& config = a.languageConfig;
    std::vector<std::string> keys;
    for (const auto& entry : EnumEntries(Enums::TextKey{})) keys.emplace_back(entry.name);
    // Returns a pointer into `config.list`, as RequireKeys needs to work out the record's row.
    auto find = [&](const std::string& key) -> const KeyUnit* {
        for (const KeyUnit& unit : config.list) {
            if (unit.Key == key) return &unit;
        }
        return nullptr;
    };
    check.RequireKeys(config.list, keys, find, "text key");
    check.RejectDuplicates(
        config.list, [](const KeyUnit& unit) { return unit.Key; }, "text key");
    const auto& head = check.source().head;
    for (SystemLanguage language : req.languages) {
        // Stays -1 when the header has no cell for the language, and the message then names only
        // the row. The search starts at 1 because cell 0 holds the key.
        int column = -1;
        for (std::size_t c = 1; c < head.size(); ++c) {
            if (head[c] == EnumName(language)) column = static_cast<int>(c);
        }
        for (const std::string& key : keys) {
            const KeyUnit* unit = find(key);
            // A key without a row was reported above, so only a row that exists but has no text in
            // this language is reported here.
            if (unit && !config.GetString(key, language))
                check.Report(config.list, *unit, column,
                             "no " + std::string(EnumName(language)) + " text for " + Quote(key));
        }
    }
}

// A level started from the command line plays with its par loadout: every level from the
// first needs one, naming items that exist.
void CheckParLoadout(const ConfigAssets& a, const ConfigRequirements& req, std::vector<std::string>& errors) {
    TableCheck check(a, a.parLoadoutConfig, errors);
    if (!check.Imported()) return;
    const auto& infos = a.parLoadoutConfig.infos;
    // Tutorial levels are not counted, since loadouts use numbers only. Four scenes of 60 levels
    // give 240, so a row for level 241 is reported.
    const int total = std::accumulate(req.scenesLevelAll.begin(), req.scenesLevelAll.end(), 0);
    // Ends the check here, so the remaining rows are examined only once the table begins with
    // level 1.
    if (infos.empty() || infos.front().level != 1) {
        errors.push_back(ConfigAssets::Where(check.source(), infos.empty() ? 2 : check.source().RecordLine(0), 0) +
                         "the first row must be level 1");
        return;
    }
    // Each row stops at the first rule it breaks, so a row with a negative upgrade level and an
    // unknown hero reports only the upgrade level until that is corrected.
    for (const ParLoadoutInfo& info : infos) {
        const std::string who = "level " + std::to_string(info.level);
        if (info.level > total)
            check.Report(infos, info, 0, who + " is past the last level " + std::to_string(total));
        else if (info.atkLv < 0 || info.hpLv < 0)
            check.Report(infos, info, info.atkLv < 0 ? 1 : 2, who + " has a negative upgrade level");
        else if (!a.skinConfig.GetInfo(info.hero))
            check.Report(infos, info, 3, who + " uses hero " + std::to_string(info.hero) + ", which does not exist");
        else if (!a.weaponConfig.GetInfo(info.weapon))
            check.Report(infos, info, 4,
                         who + " uses weapon " + std::to_string(info.weapon) + ", which does not exist");
        else if (!a.tailConfig.GetInfo(info.effect))
            check.Report(infos, info, 5,
                         who + " uses trail effect " + std::to_string(info.effect) + ", which does not exist");
    }
}

}  // namespace

// Only the lengths of the record's lists matter here, not which items are unlocked. The skill
// count, tutorial keys and languages keep their defaults, as they are not taken from the record.
ConfigRequirements ConfigRequirements::FromSaveRecord(const AppData& record) {
    ConfigRequirements required;
    required.scenesLevelAll = record.scenesLevelAll;
    required.heroes = static_cast<int>(record.lockPlayerBool.size());
    required.weapons = static_cast<int>(record.unLockWeaponBool.size());
    required.trails = static_cast<int>(record.unLockTailBool.size());
    required.signInDays = static_cast<int>(record.dayHaveOk.size());
    return required;
}

// Levels are numbered straight through all scenes, so the second scene of {60, 60} begins at "61".
// RequireKeys relies on this order to place a missing row.
std::vector<std::string> ConfigRequirements::LevelKeys() const {
    std::vector<std::string> keys = tutorialKeys;
    const int total = std::accumulate(scenesLevelAll.begin(), scenesLevelAll.end(), 0);
    for (int lv = 1; lv <= total; ++lv) keys.push_back(std::to_string(lv));
    return keys;
}

// Runs every check even after failures, so one pass collects the problems of all tables.
bool ConfigValidator::Check(const ConfigAssets& a, const ConfigRequirements& req, std::vector<std::string>& errors) {
    // `errors` may already hold lines from the import; only lines added from here on make the
    // result false.
    const std::size_t before = errors.size();
    CheckLevels(a, req, errors);
    CheckEnemies(a, req, errors);
    CheckSkills(a, req, errors);
    CheckIds(a, a.skinConfig, req.heroes, "hero", errors);
    CheckIds(a, a.weaponConfig, req.weapons, "weapon", errors);
    CheckIds(a, a.tailConfig, req.trails, "trail effect", errors);
    CheckSignIn(a, req, errors);
    CheckParLoadout(a, req, errors);
    CheckLanguage(a, req, errors);
    // Heroes and weapons hand their health and attack straight to the run.
    for (const SkinInInfo& hero : a.skinConfig.infos) {
        if (hero.hp <= 0) {
            // Built only for a faulty hero, and Imported() is not asked, so the records kept by a
            // partly imported table are checked too.
            TableCheck(a, a.skinConfig, errors)
                .Report(a.skinConfig.infos, hero, 5, "hero " + std::to_string(hero.id) + " has no health");
        }
    }
    // The same rule for attack: zero or less is reported at the weapon's own row.
    for (const WeaponInInfo& weapon : a.weaponConfig.infos) {
        if (weapon.atk <= 0) {
            TableCheck(a, a.weaponConfig, errors)
                .Report(a.weaponConfig.infos, weapon, 3, "weapon " + std::to_string(weapon.id) + " has no attack");
        }
    }
    return errors.size() == before;
}

}  // namespace game
