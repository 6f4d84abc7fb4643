// SPDX-License-Identifier: MIT
// The game scene's assembly: the pools it builds and the content checks it runs, through
// the same functions the game calls, and --check-assets through the binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/AssetCheckList.h"
#include "app/RunAssembly.h"
#include "config/AssetChecks.h"
#include "core/EnumNames.h"
#include "enemies/AiBulletPool.h"
#include "enemies/EfPool.h"
#include "enemies/EnemyPool.h"
#include "enemies/HazardLayers.h"
#include "enemies/ItemObsPool.h"
#include "enemies/ObstaclesPool.h"
#include "platform/physics/LayerMask.h"
#include "platform/prefs/Paths.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// Checks the scene's building blocks at two depths. The first two tests call the game's own
// functions in this process and inspect the pools and the registered check names they leave
// behind. The last one starts the binary on spoilt copies of the assets and then on the shipped
// ones, reading only its exit code and output.
TEST(AssemblyTest, PoolsHoldEveryTemplateUnderTheirParentWithTheBoardsLayersNamed) {
    engine::Paths::SetAssets(GAME_SOURCE_DIR "/assets");
    engine::World world;
    engine::GameObject& root = engine::GameObject::Create(world, "Pools");
    game::BuildPools(world, root.transform());
    ASSERT_NE(ObstaclesPool::instance(), nullptr);
    EXPECT_EQ(&ObstaclesPool::instance()->transform().parent()->gameObject(), &root);
    EXPECT_EQ(ObstaclesPool::instance()->itemPrefab.size(), 26u);
    EXPECT_EQ(ItemObsPool::instance()->itemPrefab.size(), 3u);
    EXPECT_EQ(EfPool::instance()->itemPrefab.size(), 26u);  // the 25 run effects and the hit sparks
    EXPECT_EQ(AiBulletPool::instance()->itemPrefab.size(), 6u);
    const auto& enemies = EnemyPool::instance()->itemPrefab;
    // Asserted rather than expected, because the lines below index the list by enum value and
    // would read past the end of a shorter one.
    ASSERT_EQ(enemies.size(), static_cast<size_t>(game::EnumCount<Enums::AiEnemyId>()));
    // Enemy kinds and props share the list, each in its own slot.
    EXPECT_EQ(enemies[static_cast<size_t>(Enums::AiEnemyId::XiangZi)].name, "XiangZi");
    EXPECT_EQ(enemies[0].name, "AIEnemy_" + std::string(game::EnumName(static_cast<Enums::AiEnemyId>(0))));
    EXPECT_EQ(engine::LayerMask::NameToLayer("Obstacle"), game::HazardLayers::kObstacle);
    EXPECT_EQ(engine::LayerMask::NameToLayer("AIEnemy"), game::HazardLayers::kEnemy);
}

TEST(AssemblyTest, StartUpRunsTheQuickChecksAndCheckAssetsEveryOne) {
    auto names = [] {
        auto n = game::AssetChecks::Names();
        std::sort(n.begin(), n.end());
        return n;
    };
    game::RegisterAllAssetChecks(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"animation", "levels"}));
    // Registering again after the quick set must not double a name: the sorted list is compared
    // whole, so a second "animation" or "levels" would fail it.
    game::RegisterAllAssetChecks(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"animation", "atlas", "hazards", "levels", "models", "rules", "sounds",
                                                 "trails"}));
    // The registry is reached through static functions and outlasts this test, so the names are
    // taken out again. The loop runs over a sorted copy, which removing entries does not disturb.
    for (const std::string& name : names()) game::AssetChecks::Unregister(name);
}

// A copy of the shipped assets with one file spoilt.
struct SpoiltAssets {
    explicit SpoiltAssets(const std::string& file) {
        fs::copy(GAME_SOURCE_DIR "/assets", root, fs::copy_options::recursive);
        // The text breaks off where the value of "shape" should start, so it cannot parse. The
        // temporary stream closes at the end of the statement, before the game reads the file.
        std::ofstream(root / file, std::ios::trunc) << "{\"parts\": [ {\"shape\": ";
    }
    // Must stay declared before root, which is built from dir.path(); members are initialised in
    // the order of declaration.
    testsupport::TempDir dir;
    fs::path root = dir.path() / "assets";
};

TEST(AssemblyTest, CheckAssetsFailsOnABrokenModelAndNamesIt) {
    for (const char* file : {"models/items/chest.json", "models/obstacles/Obstacles0.json"}) {
        SpoiltAssets assets(file);
        const auto run = testsupport::RunGame({"--check-assets", "--assets", assets.root.string()});
        EXPECT_NE(run.exitCode, 0) << file;
        EXPECT_NE(run.output.find(fs::path(file).filename().string()), std::string::npos) << run.output;
    }
    // The counterpart to the loop: the same command passes on unspoilt assets, so the failures
    // above come from the one broken file.
    const auto shipped = testsupport::RunGame({"--check-assets", "--assets", GAME_SOURCE_DIR "/assets"});
    EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
}

}  // namespace
