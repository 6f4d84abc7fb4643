// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "run/LevelLayout.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace game {

class ConfigAssets;

// Every authored level layout under assets/levels/ (tutorial/ and one folder per theme), and
// the builder of the level container the level controller reads:
//
//   LevelsInfo
//     0 Teaching            Lv_Test1, Lv_Test2, Lv_Test3
//     1 … 4 one per theme   Lv_1 … Lv_60 (only the authored ones, in number order)
//       Lv_N                0 Obstacles (NoShowObstacles), 1 AIEnemys (NoShowAIEnemy),
//                           2 Points (waypoints), 3 ItemObs (ItemObsNoShow; only when used)
//
// A file that cannot be read is reported and left out; the rest still load. `Load` reads every
// file at once (the content check); `Index` only lists them and reads a theme level the first
// time it is asked for (a start plays one or a few of the 240). Lives as long as the game;
// the built objects belong to the world.
class LevelLibrary {
public:
    static constexpr int kThemes = 4;
    static constexpr int kLevelsPerTheme = 60;
    static constexpr int kTutorialLevels = 3;

    // Folder under assets/levels/ and container name of theme k (0 dense forest … 3 desert).
    static const char* ThemeFolder(int theme);
    static const char* ThemeObjectName(int theme);

    // Reads every layout under `assetsDir`/levels. Returns true when all files read cleanly
    // and the tutorial is complete; each problem adds one line naming its file and entry.
    bool Load(const std::filesystem::path& assetsDir, std::vector<std::string>& errors);
    // Lists the layout files under `assetsDir`/levels and reads the tutorial's; the theme
    // levels are read on first use. `errors` gets the problems found so far (names, folders,
    // the tutorial); a theme layout that cannot be read logs its line when first asked for.
    bool Index(const std::filesystem::path& assetsDir, std::vector<std::string>& errors);
    // The layouts of `assetsDir`, indexed once per folder for the whole process: the start's
    // check and the run use the same copy. `errors` gets the problems of that one index.
    static LevelLibrary& Shared(const std::filesystem::path& assetsDir, std::vector<std::string>* errors = nullptr);

    const LevelLayout* Tutorial(int index) const;         // index 0 … 2
    const LevelLayout* Level(int theme, int lvid) const;  // lvid 1 … 60; null when absent or unreadable
    // A file of that name is there (read or not).
    bool Has(int theme, int lvid) const;
    // Why a listed layout could not be read; empty when it reads (or is not listed).
    std::string ReadError(int theme, int lvid) const;
    int LevelCount(int theme) const;
    // A theme layout read on first use must also list every kind it places in its row of
    // these tables' enemies (the start's check leaves that to the first read).
    void CheckRowsOnRead(const ConfigAssets* tables) { rowTables_ = tables; }

    // Builds the container under `parent` (or at the scene root). A tutorial layout that did
    // not load is an empty layout, so the other two keep their child index. The theme levels
    // get their placeholder children when first played (`EnsureBuilt`): a player reaches a
    // few levels a session, and the 240 hierarchies took about 5 MiB. The library must
    // outlive the container (the shared one lives as long as the process).
    engine::GameObject& BuildLevelsInfo(engine::World& world, engine::Transform* parent = nullptr) const;
    // Fills a level container of BuildLevelsInfo with its placeholders if that is not done yet;
    // false when its layout cannot be read (the container stays empty).
    static bool EnsureBuilt(engine::GameObject& level);

    // Fills `level` with the placeholder children of one layout.
    static void BuildLayout(engine::World& world, const LevelLayout& layout, engine::GameObject& level);

private:
    // A theme level's file and, once read, its layout or why it did not read.
    struct Slot {
        std::filesystem::path path;
        bool listed = false;
        mutable bool read = false;
        mutable std::optional<LevelLayout> layout;
        mutable std::string error;
    };
    const Slot* SlotOf(int theme, int lvid) const;
    void ReadSlot(int theme, int lvid, const Slot& slot) const;

    std::array<std::optional<LevelLayout>, kTutorialLevels> tutorial_;
    std::array<std::array<Slot, kLevelsPerTheme>, kThemes> themes_;
    const ConfigAssets* rowTables_ = nullptr;
};

// The layouts check: every file under `assetsDir`/levels loads, every level row has its
// layout and every placed kind its enemy entry; with `solve` (`--check-assets`) every board
// is also played out within its limit, which takes most of the check's time and is left to
// the content check rather than paid at every start. `tables` are the tables already read
// (null: read them from `assetsDir`). On failure `error` holds the first problem.
bool CheckLevelLayouts(const std::filesystem::path& assetsDir, std::string& error, bool solve = true,
                       const ConfigAssets* tables = nullptr);
// The same over layouts and tables already read.
bool CheckLevelLayouts(const LevelLibrary& library, const ConfigAssets& tables, bool solve, std::string& error);
// The start's check over an indexed library: every level row has its layout file and the
// tutorial's layouts their enemy rows; the theme layouts are checked as they are read.
bool CheckLevelIndex(const LevelLibrary& library, const ConfigAssets& tables, std::string& error);

}  // namespace game
