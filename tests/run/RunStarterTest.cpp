// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/GameScenes.h"
#include "core/AppData.h"
#include "enemies/AIEnemy.h"
#include "enemies/EnemyPool.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "run/PlayerControl.h"
#include "run/RunReport.h"
#include "run/RunStarter.h"
#include "run/ScenesInfo.h"
#include "run/bot/RunBot.h"
#include "screens/LvItme.h"
#include "screens/TopLevelsDlg.h"
#include "ui/UIManager.h"

namespace {

// The game scene as the game builds it, with the shipped levels and tables, started by
// `--level` with the bot.
class LevelStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_ = std::filesystem::temp_directory_path() / ("level_start_" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch_);
        engine::Paths::SetAssets(std::filesystem::path(GAME_SOURCE_DIR) / "assets");
        engine::Paths::SetDataDir(scratch_);
        AppData::ResetInstance();
        engine::Random::InitState(11);
        world.MakeCurrent();
        engine::Time::SetTimeScale(1.0f);
        world.Service<engine::Audio>().UseBackend(std::make_unique<engine::RecordingAudioBackend>(false));
        game::BuildGameScene(world);
    }
    void TearDown() override {
        AppData::ResetInstance();
        std::filesystem::remove_all(scratch_);
    }
    engine::World world;

private:
    std::filesystem::path scratch_;
};

TEST_F(LevelStartTest, BotWinsTheFirstLevelThroughInjectedSwipes) {
    if (std::getenv("RUNBOT_TRACE")) engine::SetLogLevel("debug");
    ASSERT_TRUE(game::StartLevelFromCommandLine(world, 1, true));
    EXPECT_EQ(AppData::instance().teaching, 4);
    EXPECT_TRUE(AppData::instance().teachingBool);
    ScenesInfo* scenes = ScenesInfo::instance();
    for (int frame = 0; frame < 20000 && scenes->outcome() == ScenesInfo::Outcome::playing; ++frame) world.Step();
    const auto report = game::RunReport::Build();
    EXPECT_EQ(report["outcome"], "won") << report.dump();
    EXPECT_EQ(report["lv_Id"], 1);
    EXPECT_EQ(report["gameType"], "time");
    EXPECT_GT(report["targets"].get<int>(), 0);
    EXPECT_EQ(report["kills"], report["targets"]);
    EXPECT_GT(report["left"].get<double>(), 0.0);
    EXPECT_FALSE(report["hero"]["dieBool"].get<bool>());
    EXPECT_GT(engine::GameObject::Find("RunStarter")->GetComponent<RunBot>()->swipes(), 0);
    // The win is recorded on the save.
    world.Run(60);
    EXPECT_EQ(AppData::instance().scenesLevelOK[0], 1);
}

// No home screen ran, so the record takes the health and attack of the level's par loadout
// the way the home screen writes them (level 1: the first hero and weapon, and the attack
// and health upgrade the tutorial's reward buys), and the hero starts the run with them;
// the record's own choice stays.
TEST_F(LevelStartTest, RecordTakesTheParLoadoutOfTheLevel) {
    AppData& data = AppData::instance();
    data.nowPlayerId = 1;
    data.weaponId = 2;
    ASSERT_TRUE(game::StartLevelFromCommandLine(world, 1, false));
    world.Run(8);
    EXPECT_EQ(data.atk, 25 + 5);
    EXPECT_FLOAT_EQ(data.maxbloodVolume, 50.0f + 25.0f);
    EXPECT_FLOAT_EQ(PlayerControl::instance()->attackNum, 30.0f);
    EXPECT_FLOAT_EQ(PlayerControl::instance()->bloodVolume, 75.0f);
    EXPECT_EQ(data.nowPlayerId, 1);
    EXPECT_EQ(data.weaponId, 2);
}

// The next levels of the first scene, played by the bot the same way.
struct BotLevel {
    int level;
    const char* skip;  // why the bot cannot win it yet; null when it must
};

// This scene gives the bot one attempt; the game binary's scenario test lets it retry with
// other seeds, as a player would, and plays every level of the scene.
constexpr const char* kOneAttempt = "won or lost by the first attempt's seed here; BotLevelsScenarioTest plays it";

class BotLevelTest : public LevelStartTest, public ::testing::WithParamInterface<BotLevel> {};

TEST_P(BotLevelTest, BotWinsWithinTheLimit) {
    const BotLevel& c = GetParam();
    if (c.skip) GTEST_SKIP() << c.skip;
    ASSERT_TRUE(game::StartLevelFromCommandLine(world, c.level, true));
    ScenesInfo* scenes = ScenesInfo::instance();
    for (int frame = 0; frame < 20000 && scenes->outcome() == ScenesInfo::Outcome::playing; ++frame) world.Step();
    const auto report = game::RunReport::Build();
    EXPECT_EQ(report["outcome"], "won") << report.dump();
    EXPECT_EQ(report["kills"], report["targets"]);
    EXPECT_FALSE(report["hero"]["dieBool"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(FirstScene, BotLevelTest,
                         ::testing::Values(BotLevel{2, nullptr}, BotLevel{3, kOneAttempt}, BotLevel{4, nullptr},
                                           BotLevel{5, kOneAttempt}),
                         [](const ::testing::TestParamInfo<BotLevel>& p) {
                             return "Level" + std::to_string(p.param.level);
                         });

// The lowest point of what an enemy shows, in the world: its body under every pose of its
// clip and whatever it holds.
float LowestPoint(const AIEnemy& enemy) {
    float lowest = 1e9f;
    for (const engine::MeshRenderer* r : enemy.rotateObj->gameObject().GetComponentsInChildren<engine::MeshRenderer>())
        if (r->mesh) {
            const glm::mat4 toWorld = r->DrawMatrix();
            for (const glm::vec3& v : r->mesh->vertices) lowest = std::min(lowest, (toWorld * glm::vec4(v, 1.0f)).y);
        }
    return lowest;
}

// Walking enemies are drawn with their feet on the floor their shadows lie on, as standing
// ones are, over whole legs of their patrols (level 12 has two patrols beside two props),
// while their roots walk half a unit up, where the cones, hit volumes and muzzles are placed.
TEST_F(LevelStartTest, WalkingEnemiesKeepTheirFeetOnTheFloor) {
    constexpr float kFloor = 0.0f;
    ASSERT_TRUE(game::StartLevelFromCommandLine(world, 12, false));
    EnemyPool::instance()->aiMoveBool = false;
    world.Run(30);
    std::map<const AIEnemy*, float> standing;  // each one's lowest point as placed, idle
    for (AIEnemy* enemy : EnemyPool::instance()->gameObject().GetComponentsInChildren<AIEnemy>())
        standing[enemy] = LowestPoint(*enemy);
    ASSERT_EQ(standing.size(), 2u);
    EnemyPool::instance()->aiMoveBool = true;
    int walkingFrames = 0;
    for (int frame = 0; frame < 400; ++frame) {
        world.Step();
        for (auto& [enemy, rest] : standing) {
            if (!enemy->moveBoolIng || enemy->dieBool || !enemy->aiAnim ||
                enemy->aiAnim->GetCurrentStateName(0) != "AiWalk")
                continue;
            ++walkingFrames;
            ASSERT_NEAR(LowestPoint(*enemy), rest, 0.05f) << enemy->gameObject().name() << " at frame " << frame;
            ASSERT_FLOAT_EQ(enemy->body->position().y, kFloor) << enemy->gameObject().name();
        }
    }
    EXPECT_GT(walkingFrames, 200);
    for (auto& [enemy, rest] : standing)
        EXPECT_NEAR(enemy->transform().position().y, 0.5f, 1e-4f) << enemy->gameObject().name() << " walked a leg";
}

TEST_F(LevelStartTest, LevelOutOfRangeIsRefused) {
    for (int level : {0, -4, 241}) EXPECT_FALSE(game::StartLevelFromCommandLine(world, level, false)) << level;
    EXPECT_EQ(engine::GameObject::Find("RunStarter"), nullptr);
}

TEST_F(LevelStartTest, TutorialRecordIsRaisedAndLaterOnesKept) {
    AppData::instance().teaching = 9;
    ASSERT_TRUE(game::StartLevelFromCommandLine(world, 61, false));
    world.Run(8);
    EXPECT_EQ(AppData::instance().teaching, 9);
    EXPECT_EQ(AppData::instance().lv_Id, 61);
    EXPECT_EQ(ScenesInfo::instance()->scenesId, 1);
    EXPECT_EQ(ScenesInfo::instance()->themeIndex, 1);
    // The banner maps the scene as a card's start does, boss levels marked.
    const TopLevelsDlg* banner = TopLevelsDlg::instance();
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(banner->lvItmeList.size(), 60u);
    EXPECT_EQ(banner->lvItmeList[9]->lvItmeType, Enums::LvItmeType::Boss);
    EXPECT_EQ(banner->lvItmeList[8]->lvItmeType, Enums::LvItmeType::Natural);
}

}  // namespace
