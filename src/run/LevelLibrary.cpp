// SPDX-License-Identifier: MIT
#include "run/LevelLibrary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "config/ConfigAssets.h"
#include "enemies/ItemObsNoShow.h"
#include "enemies/NoShowAIEnemy.h"
#include "enemies/NoShowObstacles.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "run/LevelSolver.h"

namespace game {

namespace {

namespace fs = std::filesystem;

// Indexes the level files under levels/, reads them on demand, turns layouts into marker objects
// and checks boards against the config tables. Index() reads the tutorial at once but only lists
// theme files; Level() parses a listed file on first use and caches the outcome in its slot.
// BuildLevelsInfo() makes empty containers for theme levels, and EnsureBuilt() has to run on one
// before its markers exist. Themes count from 0 and levels from 1; together they give the row key
// theme * kLevelsPerTheme + level: with 60 levels a theme, level 5 of christmas has key "65".
constexpr const char* kFolders[LevelLibrary::kThemes] = {"forest", "christmas", "office", "desert"};
constexpr const char* kThemeNames[LevelLibrary::kThemes] = {"DenseForest", "SnowyChristmas", "MiniOffice",
                                                            "WildDesert"};

// "Lv_12" → 12 within [1, limit]; anything else → 0.
int NumberAfter(const std::string& stem, std::string_view prefix, int limit) {
    if (stem.size() <= prefix.size() || stem.compare(0, prefix.size(), prefix) != 0) return 0;
    const char* first = stem.data() + prefix.size();
    const char* last = stem.data() + stem.size();
    if (*first == '0') return 0;  // one spelling per level: "Lv_7", never "Lv_07"
    int n = 0;
    const auto [end, ec] = std::from_chars(first, last, n);
    // Partial and failed reads all give 0: "Lv_7b" stops before the end, "Lv_-3" falls below 1,
    // and digits too many for an int come back as an error code. "Lv_Test1" under the prefix "Lv_"
    // has no digits to read.
    if (ec != std::errc{} || end != last || n < 1 || n > limit) return 0;
    return n;
}

// A board coordinate as the level tool prints it: 1.5, -3, 0.
std::string Number(float v) {
    char text[32];
    // Gives the shortest text that reads back as the same float. Minus zero compares equal to 0
    // and is replaced, so a pocket on an axis does not print as -0.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, v == 0.0f ? 0.0f : v);
    return ec == std::errc{} ? std::string(text, end) : std::to_string(v);
}

// The layout files of one folder in name order, so reports come out the same every run.
std::vector<fs::path> Files(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// XiangZi alone is left out; the other props, banzi and Tong, count, so a board holding just one
// of them passes the target check.
bool CountsAsTarget(const EnemyPlacement& e) { return e.kind != Enums::AiEnemyId::XiangZi; }

// Sound structure the level controller relies on, beyond what the file format checks.
bool CheckLayout(const LevelLayout& layout, const std::string& file, std::string& error) {
    if (std::none_of(layout.enemies.begin(), layout.enemies.end(), CountsAsTarget)) {
        error = file + ": enemies: no target (a level without one would be won at once)";
        return false;
    }
    // Jumping enemies draw among the layout's own waypoints; there must be a choice.
    if (layout.waypoints.size() < 2) {
        error = file + ": waypoints: at least 2 are needed";
        return false;
    }
    return true;
}

// Reads one layout file of `folder` and checks it; `error` names the file at fault.
bool ReadLayout(const fs::path& path, const std::string& folder, const std::string& expectedName, LevelLayout& layout,
                std::string& error) {
    const std::string file = "levels/" + folder + "/" + path.filename().string();
    // CheckLayout must not run on a layout that failed to parse: it would be empty, and the
    // complaint about targets would replace the real error.
    if (!LoadLevelLayoutFile(path, file, layout, error) || !CheckLayout(layout, file, error)) return false;
    if (layout.name != expectedName) {
        error = file + ": name: \"" + layout.name + "\" must match the file name";
        return false;
    }
    return true;
}

// The level controller starts a placed piece once per entry of its level's enemy row whose
// `enemyID` is the piece's kind, so a kind without an entry would stand there unstarted.
bool CheckEnemyRow(const LevelLayout& layout, const std::string& file, const std::string& key,
                   const EnemyPropConfig& table, std::string& error) {
    const EnemyPropInfo* row = table.GetInfo(key);
    for (std::size_t i = 0; i < layout.enemies.size(); ++i) {
        const auto kind = EnumValue(layout.enemies[i].kind);
        const bool listed = row && std::any_of(row->nemyPropItemList.begin(), row->nemyPropItemList.end(),
                                               [&](const EnemyPropItem& item) { return item.enemyID == kind; });
        if (!listed) {
            error = file + ": enemies[" + std::to_string(i) + "]: " + EnumString(layout.enemies[i].kind) +
                    " has no entry in the row \"" + key + "\" of config/" + ConfigAssets::kEnemies;
            return false;
        }
    }
    return true;
}

engine::GameObject& Child(engine::World& world, const char* name, engine::GameObject& parent) {
    return engine::GameObject::Create(world, name, &parent.transform());
}

void Place(engine::Transform& t, const glm::vec3& position, float yaw, const glm::vec3& scale) {
    t.SetLocalPosition(position);
    t.SetLocalEulerAngles({0.0f, yaw, 0.0f});
    t.SetLocalScale(scale);
}

}  // namespace

const char* LevelLibrary::ThemeFolder(int theme) { return theme >= 0 && theme < kThemes ? kFolders[theme] : ""; }

const char* LevelLibrary::ThemeObjectName(int theme) { return theme >= 0 && theme < kThemes ? kThemeNames[theme] : ""; }

// Reads everything up front: the index first, then each listed slot, and the outcomes stay cached
// for later calls of Level(). It goes on past a bad file to collect all errors. The result counts
// errors added by this call, so a list that already held some is no obstacle.
bool LevelLibrary::Load(const fs::path& assetsDir, std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    Index(assetsDir, errors);
    for (int k = 0; k < kThemes; ++k) {
        for (int lv = 1; lv <= kLevelsPerTheme; ++lv) {
            const Slot& slot = themes_[k][lv - 1];
            if (!slot.listed) continue;
            ReadSlot(k, lv, slot);
            if (!slot.error.empty()) errors.push_back(slot.error);
        }
    }
    return errors.size() == before;
}

// Opens no theme file: a listed level may still turn out unreadable at its first Level() call.
// Starts from nothing each time, so layouts handed out earlier are gone afterwards.
bool LevelLibrary::Index(const fs::path& assetsDir, std::vector<std::string>& errors) {
    tutorial_ = {};
    themes_ = {};
    const std::size_t before = errors.size();
    const fs::path root = assetsDir / "levels";
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        errors.push_back("levels: folder missing under " + assetsDir.string());
        return false;
    }

    // Each name that passes gives a number in [1, limit], so `found` can use n - 1 as an index
    // unchecked. A stray file, such as one with another extension, is reported and the scan goes
    // on.
    const auto scan = [&](const std::string& folder, std::string_view prefix, int limit, auto&& found) {
        for (const fs::path& path : Files(root / folder)) {
            const std::string stem = path.stem().string();
            const int n = path.extension() == ".json" ? NumberAfter(stem, prefix, limit) : 0;
            if (n == 0) {
                errors.push_back("levels/" + folder + "/" + path.filename().string() + ": not a layout name (" +
                                 std::string(prefix) + "1 … " + std::string(prefix) + std::to_string(limit) + ".json)");
                continue;
            }
            found(path, n);
        }
    };

    // A misspelt folder would drop a whole theme without a word.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool known =
            name == "tutorial" || std::find(std::begin(kFolders), std::end(kFolders), name) != std::end(kFolders);
        if (it->is_directory(ec) && !known)
            errors.push_back("levels/" + name + ": not a level folder (tutorial, forest, christmas, office, desert)");
    }
    // The tutorial's three are small and built at once.
    scan("tutorial", "Lv_Test", kTutorialLevels, [&](const fs::path& path, int n) {
        std::string error;
        LevelLayout layout;
        if (ReadLayout(path, "tutorial", path.stem().string(), layout, error))
            tutorial_[n - 1] = std::move(layout);
        else
            errors.push_back(error);
    });
    for (int i = 0; i < kTutorialLevels; ++i) {
        const std::string file = "levels/tutorial/Lv_Test" + std::to_string(i + 1) + ".json";
        // A file that exists but did not read has been reported by the scan above, so just the
        // absent ones are added here.
        if (!tutorial_[i] && !fs::exists(root / "tutorial" / ("Lv_Test" + std::to_string(i + 1) + ".json"), ec))
            errors.push_back(file + ": missing");
    }
    for (int k = 0; k < kThemes; ++k) {
        if (!fs::is_directory(root / kFolders[k], ec)) continue;  // a theme not authored yet
        scan(kFolders[k], "Lv_", kLevelsPerTheme, [&](const fs::path& path, int n) {
            Slot& slot = themes_[k][n - 1];
            slot.path = path;
            slot.listed = true;
        });
    }
    return errors.size() == before;
}

// The outcome goes into the slot's own fields, which lets the const Level() call this. Afterwards
// the slot holds either a layout or an error, never both and never neither.
void LevelLibrary::ReadSlot(int theme, int lvid, const Slot& slot) const {
    if (slot.read) return;
    // Set before the attempt, so a bad file is tried once and its error remembered, instead of
    // being parsed again at every request.
    slot.read = true;
    LevelLayout layout;
    if (!ReadLayout(slot.path, kFolders[theme], slot.path.stem().string(), layout, slot.error)) return;
    if (rowTables_) {
        const TableSource* source = rowTables_->Source(rowTables_->enemyPropConfig);
        const std::string file = std::string("levels/") + kFolders[theme] + "/" + slot.path.filename().string();
        // The row check needs tables that are attached and loaded. The outcome is cached, so
        // tables attached after the first read have no effect on this slot.
        if (source && source->loaded &&
            !CheckEnemyRow(layout, file, std::to_string(theme * kLevelsPerTheme + lvid), rowTables_->enemyPropConfig,
                           slot.error))
            return;
    }
    slot.layout = std::move(layout);
}

LevelLibrary& LevelLibrary::Shared(const fs::path& assetsDir, std::vector<std::string>* errors) {
    static LevelLibrary shared;
    static std::optional<fs::path> readFrom;
    static std::vector<std::string> problems;
    // Indexes on the first call and again when the folder changes. The same object is filled anew,
    // so references to it stay good, while layout pointers taken before the change do not.
    if (!readFrom || *readFrom != assetsDir) {
        shared = LevelLibrary();
        problems.clear();
        shared.Index(assetsDir, problems);
        readFrom = assetsDir;
    }
    if (errors) errors->insert(errors->end(), problems.begin(), problems.end());
    return shared;
}

const LevelLayout* LevelLibrary::Tutorial(int index) const {
    return index >= 0 && index < kTutorialLevels && tutorial_[index] ? &*tutorial_[index] : nullptr;
}

// The one bounds check behind Level, Has and ReadError: theme from 0, lvid from 1. Null covers
// both an impossible number and a level without a file.
const LevelLibrary::Slot* LevelLibrary::SlotOf(int theme, int lvid) const {
    if (theme < 0 || theme >= kThemes || lvid < 1 || lvid > kLevelsPerTheme) return nullptr;
    const Slot& slot = themes_[theme][lvid - 1];
    return slot.listed ? &slot : nullptr;
}

// Null means no file or a file that failed; ReadError tells which. The pointer goes into the
// library and lasts as long as the slot is not reset.
const LevelLayout* LevelLibrary::Level(int theme, int lvid) const {
    const Slot* slot = SlotOf(theme, lvid);
    if (!slot) return nullptr;
    // ReadSlot has the same guard; it is repeated so the error is logged at the first request and
    // not at each one.
    if (!slot->read) {
        ReadSlot(theme, lvid, *slot);
        if (!slot->error.empty()) engine::LogError(slot->error);
    }
    return slot->layout ? &*slot->layout : nullptr;
}

bool LevelLibrary::Has(int theme, int lvid) const { return SlotOf(theme, lvid) != nullptr; }

std::string LevelLibrary::ReadError(int theme, int lvid) const {
    const Slot* slot = SlotOf(theme, lvid);
    if (!slot) return {};
    // Called for its effect: the first read fills in the error. Without it an unread slot would
    // look sound.
    Level(theme, lvid);
    return slot->error;
}

int LevelLibrary::LevelCount(int theme) const {
    int count = 0;
    for (int lv = 1; lv <= kLevelsPerTheme; ++lv) count += Level(theme, lv) ? 1 : 0;
    return count;
}

// Makes placeholders, not the pieces themselves: obstacle, enemy and item markers carry a
// component with the settings of their entry, and waypoints are bare objects. The first three
// containers are made even when their list is empty; ItemObs appears only when there is something
// to put in it.
void LevelLibrary::BuildLayout(engine::World& world, const LevelLayout& layout, engine::GameObject& level) {
    engine::GameObject& obstacles = Child(world, "Obstacles", level);
    for (const ObstaclePlacement& o : layout.obstacles) {
        auto& marker = engine::GameObject::Create(world, EnumString(o.kind), &obstacles.transform());
        Place(marker.transform(), o.position, o.yaw, o.scale);
        auto& c = marker.AddComponent<NoShowObstacles>();
        c.obstaclesInfo.obstaclesId = o.kind;
        c.obstaclesInfo.des = o.des;
    }
    engine::GameObject& enemies = Child(world, "AIEnemys", level);
    for (const EnemyPlacement& e : layout.enemies) {
        auto& marker = engine::GameObject::Create(world, EnumString(e.kind), &enemies.transform());
        Place(marker.transform(), e.position, e.yaw, glm::vec3(1.0f));
        auto& c = marker.AddComponent<NoShowAIEnemy>();
        c.aiEnemyItemInfo.aiEnemyId = e.kind;
        c.moveBool = e.moveBool;
    }
    engine::GameObject& points = Child(world, "Points", level);
    for (std::size_t i = 0; i < layout.waypoints.size(); ++i) {
        auto& point = engine::GameObject::Create(world, "Point_" + std::to_string(i), &points.transform());
        point.transform().SetLocalPosition(layout.waypoints[i]);
    }
    if (layout.itemObstacles.empty()) return;
    engine::GameObject& items = Child(world, "ItemObs", level);
    for (const ItemObsPlacement& p : layout.itemObstacles) {
        auto& marker = engine::GameObject::Create(world, EnumString(p.type), &items.transform());
        Place(marker.transform(), p.position, p.yaw, p.scale);
        auto& c = marker.AddComponent<ItemObsNoShow>();
        c.itemObsType = p.type;
        c.itemObs0 = p.itemObs0;
        c.itemObs1 = p.itemObs1;
        c.itemObs2 = p.itemObs2;
        if (p.type == Enums::ItemObsType::ItemObs0) {
            // Child of a marker that already has its place, turn and scale, so the end is set as a
            // world position; set as a local one, the marker's own offset would be added. With the
            // level at the origin, the marker at z = 1.5 and `end` at z = 4.5, unturned and at
            // scale 1, the local z comes out as 3.
            auto& end = engine::GameObject::Create(world, "End", &marker.transform());
            // The layout object sits at the origin, so the board position is the world one.
            end.transform().SetPosition(level.transform().TransformPoint(p.end));
            // Has to follow the copy of p.itemObs0 above, which would otherwise overwrite the
            // pointer with the layout's own.
            c.itemObs0.endObj = &end.transform();
        }
    }
}

namespace {

// On a level container whose placeholders are not built yet: the layout to build them from.
class PendingLayout : public engine::Component {
public:
    // Not owned. Null means nothing is left to build; until then the library has to stay alive at
    // this address.
    const LevelLibrary* library = nullptr;
    int theme = 0;
    int lvid = 0;
};

}  // namespace

// True means the markers are there, including for a level that never had a PendingLayout, such as
// the tutorial's. False means the layout did not read; the level stays pending, and a later call
// answers from the cached outcome without reading again.
bool LevelLibrary::EnsureBuilt(engine::GameObject& level) {
    auto* pending = level.GetComponent<PendingLayout>();
    if (!pending || !pending->library) return true;
    const LevelLayout* layout = pending->library->Level(pending->theme, pending->lvid);
    if (!layout) return false;
    // Cleared before building, so a second call returns at once and does not add a second set of
    // markers.
    pending->library = nullptr;
    BuildLayout(level.world(), *layout, level);
    return true;
}

engine::GameObject& LevelLibrary::BuildLevelsInfo(engine::World& world, engine::Transform* parent) const {
    engine::GameObject& info = engine::GameObject::Create(world, "LevelsInfo", parent);
    engine::GameObject& teaching = Child(world, "Teaching", info);
    for (int i = 0; i < kTutorialLevels; ++i) {
        const std::string name = "Lv_Test" + std::to_string(i + 1);
        engine::GameObject& level = engine::GameObject::Create(world, name, &teaching.transform());
        LevelLayout empty;
        empty.name = name;
        BuildLayout(world, tutorial_[i] ? *tutorial_[i] : empty, level);
    }
    for (int k = 0; k < kThemes; ++k) {
        engine::GameObject& theme = Child(world, kThemeNames[k], info);
        for (int lv = 1; lv <= kLevelsPerTheme; ++lv) {
            // No object is made for an absent level, so a child's position under its theme is not
            // its level number: find it by name.
            if (!Has(k, lv)) continue;
            engine::GameObject& level =
                engine::GameObject::Create(world, "Lv_" + std::to_string(lv), &theme.transform());
            auto& pending = level.AddComponent<PendingLayout>();
            pending.library = this;
            pending.theme = k;
            pending.lvid = lv;
        }
    }
    return info;
}

namespace {

// The board can be cleared, and within the limit of the level's row when there is one.
bool CheckSolvable(const LevelLayout& layout, const std::string& file, const LevelInfo* limit, std::string& error) {
    std::string why;
    // A pocket the hero cannot leave would leave a player nothing but giving the level up.
    if (const std::optional<glm::vec3> pocket = LevelSolver::Pocket(layout, why); pocket && why.empty()) {
        error = file + ": the hero is stuck for good at (" + Number(pocket->x) + ", 0, " + Number(pocket->z) +
                "): no swipe there leads anywhere else";
        return false;
    }
    const std::optional<LevelSolver::Solution> solution = LevelSolver::Solve(layout, why);
    // A reason from the solver wins over the plain "cannot be cleared" below, which is kept for a
    // search that ended without a solution and without a reason.
    if (!why.empty()) {
        error = file + ": " + why;
        return false;
    }
    if (!solution) {
        error = file + ": cannot be cleared: no sequence of moves strikes every target";
        return false;
    }
    if (!limit) return true;
    const int moves = static_cast<int>(solution->moves.size());
    // An allTime of 1 or more makes it a timed level, and `steps` is then not looked at. The
    // message rounds up: 30.2 s against a limit of 30 reads "about 31 s" and not 30 against 30.
    if (limit->allTime >= 1 && solution->seconds > static_cast<float>(limit->allTime)) {
        error = file + ": needs about " + std::to_string(static_cast<int>(std::ceil(solution->seconds))) +
                " s, the limit of level \"" + limit->id + "\" in config/" + ConfigAssets::kLevels + " is " +
                std::to_string(limit->allTime) + " s";
        return false;
    }
    // Using the last step is allowed: with `steps` at 8, a solution of 8 moves passes and one of 9
    // fails.
    if (limit->allTime < 1 && moves > limit->steps) {
        error = file + ": needs " + std::to_string(moves) + " moves, the limit of level \"" + limit->id +
                "\" in config/" + ConfigAssets::kLevels + " is " + std::to_string(limit->steps);
        return false;
    }
    return true;
}

}  // namespace

bool CheckLevelLayouts(const fs::path& assetsDir, std::string& error, bool solve, const ConfigAssets* given) {
    LevelLibrary library;
    std::vector<std::string> errors;
    if (!library.Load(assetsDir, errors)) {
        error = errors.front();
        return false;
    }
    // A table that does not import is reported by the tables' own check.
    ConfigAssets read;
    if (!given) {
        std::vector<std::string> tableErrors;
        read.Load(assetsDir, tableErrors);
    }
    return CheckLevelLayouts(library, given ? *given : read, solve, error);
}

// Expects a library whose tutorial layouts are all there, since Tutorial(i) is dereferenced
// directly. Boards come first, then enemy rows, and the first failure ends the check. Without
// `solve` the solver is not run, which leaves the comparison of level rows with files and the
// enemy rows.
bool CheckLevelLayouts(const LevelLibrary& library, const ConfigAssets& tables, bool solve, std::string& error) {
    const TableSource* limits = tables.Source(tables.levelInfoConfig);
    const bool haveLimits = limits && limits->loaded;
    const auto limitOf = [&](const std::string& key) {
        return haveLimits ? tables.levelInfoConfig.GetInfo(key) : nullptr;
    };
    for (int i = 0; i < LevelLibrary::kTutorialLevels; ++i) {
        const std::string name = "Lv_Test" + std::to_string(i + 1);
        if (solve && !CheckSolvable(*library.Tutorial(i), "levels/tutorial/" + name + ".json", limitOf(name), error))
            return false;
    }
    for (int k = 0; k < LevelLibrary::kThemes; ++k) {
        for (int lv = 1; lv <= LevelLibrary::kLevelsPerTheme; ++lv) {
            const std::string key = std::to_string(k * LevelLibrary::kLevelsPerTheme + lv);
            const std::string file =
                std::string("levels/") + LevelLibrary::ThemeFolder(k) + "/Lv_" + std::to_string(lv) + ".json";
            const LevelLayout* layout = library.Level(k, lv);
            // A row the game can reach must have its board, or the run would fail at once.
            if (!layout) {
                if (const LevelInfo* row = limitOf(key)) {
                    // GetInfo returns a pointer into `infos`, so the distance from its start is
                    // the row's index, which leads to its line in the table file.
                    const auto index = static_cast<std::size_t>(row - tables.levelInfoConfig.infos.data());
                    error = ConfigAssets::Where(*limits, limits->RecordLine(index), 0) + "level \"" + key +
                            "\" has no layout " + file;
                    return false;
                }
                continue;
            }
            if (solve && !CheckSolvable(*layout, file, limitOf(key), error)) return false;
        }
    }
    const TableSource* source = tables.Source(tables.enemyPropConfig);
    if (!source || !source->loaded) return true;
    const EnemyPropConfig& enemies = tables.enemyPropConfig;
    for (int i = 0; i < LevelLibrary::kTutorialLevels; ++i) {
        // Every tutorial level reads the row of the first one.
        const std::string file = "levels/tutorial/Lv_Test" + std::to_string(i + 1) + ".json";
        if (!CheckEnemyRow(*library.Tutorial(i), file, "Lv_Test1", enemies, error)) return false;
    }
    for (int k = 0; k < LevelLibrary::kThemes; ++k) {
        for (int lv = 1; lv <= LevelLibrary::kLevelsPerTheme; ++lv) {
            const LevelLayout* layout = library.Level(k, lv);
            if (!layout) continue;
            const std::string file =
                std::string("levels/") + LevelLibrary::ThemeFolder(k) + "/" + layout->name + ".json";
            if (!CheckEnemyRow(*layout, file, std::to_string(k * LevelLibrary::kLevelsPerTheme + lv), enemies, error))
                return false;
        }
    }
    return true;
}

// The quick counterpart of CheckLevelLayouts: it asks Has() and so opens no theme file and runs no
// solver. Enemy rows of theme levels are left to ReadSlot, which checks them at the first read if
// tables are attached.
bool CheckLevelIndex(const LevelLibrary& library, const ConfigAssets& tables, std::string& error) {
    if (const TableSource* limits = tables.Source(tables.levelInfoConfig); limits && limits->loaded) {
        for (int k = 0; k < LevelLibrary::kThemes; ++k) {
            for (int lv = 1; lv <= LevelLibrary::kLevelsPerTheme; ++lv) {
                const std::string key = std::to_string(k * LevelLibrary::kLevelsPerTheme + lv);
                const LevelInfo* row = tables.levelInfoConfig.GetInfo(key);
                if (!row || library.Has(k, lv)) continue;
                const auto index = static_cast<std::size_t>(row - tables.levelInfoConfig.infos.data());
                error = ConfigAssets::Where(*limits, limits->RecordLine(index), 0) + "level \"" + key +
                        "\" has no layout levels/" + LevelLibrary::ThemeFolder(k) + "/Lv_" + std::to_string(lv) +
                        ".json";
                return false;
            }
        }
    }
    const TableSource* source = tables.Source(tables.enemyPropConfig);
    if (!source || !source->loaded) return true;
    for (int i = 0; i < LevelLibrary::kTutorialLevels; ++i) {
        const std::string file = "levels/tutorial/Lv_Test" + std::to_string(i + 1) + ".json";
        const LevelLayout* layout = library.Tutorial(i);
        // A tutorial that did not read is skipped here, since Index() is the one to report it.
        if (layout && !CheckEnemyRow(*layout, file, "Lv_Test1", tables.enemyPropConfig, error)) return false;
    }
    return true;
}

}  // namespace game
