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

// Every authored level layout, read once at start from assets/levels/ (tutorial/ and one
// folder per theme), and the builder of the level container the level controller reads:
//
//   LevelsInfo
//     0 Teaching            Lv_Test1, Lv_Test2, Lv_Test3
//     1 … 4 one per theme   Lv_1 … Lv_60 (only the authored ones, in number order)
//       Lv_N                0 Obstacles (NoShowObstacles), 1 AIEnemys (NoShowAIEnemy),
//                           2 Points (waypoints), 3 ItemObs (ItemObsNoShow; only when used)
//
// A file that cannot be read is reported and left out; the rest still load. Lives as long as
// the game; the built objects belong to the world.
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
    // The layouts of `assetsDir`, read once per folder for the whole process: the start's
    // check and the run read the same copy. `errors` gets the problems of that one read.
    static const LevelLibrary& Shared(const std::filesystem::path& assetsDir,
                                      std::vector<std::string>* errors = nullptr);

    const LevelLayout* Tutorial(int index) const;         // index 0 … 2
    const LevelLayout* Level(int theme, int lvid) const;  // lvid 1 … 60; null when absent
    int LevelCount(int theme) const;

    // Builds the container under `parent` (or at the scene root). A tutorial layout that did
    // not load is an empty layout, so the other two keep their child index. The theme levels
    // get their placeholder children when first played (`EnsureBuilt`): a player reaches a
    // few levels a session, and the 240 hierarchies took about 5 MiB. The library must
    // outlive the container (the shared one lives as long as the process).
    engine::GameObject& BuildLevelsInfo(engine::World& world, engine::Transform* parent = nullptr) const;
    // Fills a level container of BuildLevelsInfo with its placeholders if that is not done yet.
    static void EnsureBuilt(engine::GameObject& level);

    // Fills `level` with the placeholder children of one layout.
    static void BuildLayout(engine::World& world, const LevelLayout& layout, engine::GameObject& level);

private:
    std::array<std::optional<LevelLayout>, kTutorialLevels> tutorial_;
    std::array<std::array<std::optional<LevelLayout>, kLevelsPerTheme>, kThemes> themes_;
};

class ConfigAssets;

// The layouts check: every file under `assetsDir`/levels loads, every level row has its
// layout and every placed kind its enemy entry; with `solve` (`--check-assets`) every board
// is also played out within its limit, which takes most of the check's time and is left to
// the content check rather than paid at every start. `tables` are the tables already read
// (null: read them from `assetsDir`). On failure `error` holds the first problem.
bool CheckLevelLayouts(const std::filesystem::path& assetsDir, std::string& error, bool solve = true,
                       const ConfigAssets* tables = nullptr);
// The same over layouts and tables already read.
bool CheckLevelLayouts(const LevelLibrary& library, const ConfigAssets& tables, bool solve, std::string& error);

}  // namespace game
