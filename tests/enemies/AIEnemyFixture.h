// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include "app/RunAssembly.h"
#include "core/AppData.h"
#include "enemies/AIEnemy.h"
#include "enemies/AIEnemyTemplates.h"
#include "enemies/AiBulletPool.h"
#include "enemies/EfPool.h"
#include "enemies/EnemyPool.h"
#include "enemies/HazardLayers.h"
#include "enemies/HazardTemplates.h"
#include "enemies/MyEnemyVision.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/Paths.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "run/PlayerControl.h"
#include "run/PlayerTrigger.h"
#include "run/ScenesInfo.h"

namespace enemies_test {

// A board with the shipped assets, the enemy, bullet and effect pools, and the hero as the
// game builds it, standing far away until a test moves it.
class EnemyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetAssets(GAME_SOURCE_DIR "/assets");
        scenes.allKillEnemyNum = 1000;  // no kill here decides the run
        AppData::instance().teaching = 4;
        engine::Random::InitState(7);
        game::BuildPools(world, engine::GameObject::Create(world, "Pools").transform());
        enemies = EnemyPool::instance();
        bullets = AiBulletPool::instance();
        effects = EfPool::instance();

        hero = &PlayerControl::CreateHero(world);
        PlaceHero({50, 0, 50});
        Step();
        hero->bloodVolume = hero->maxbloodVolume = 1000;
        hero->gameStart = true;
    }
    void TearDown() override { AppData::instance().teaching = 1; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step();
    }

    void PlaceHero(const glm::vec3& at) { hero->moveObj->transform().SetPosition(at); }

    // An obstacle block centred at `at`, `size` wide, on the obstacle layer.
    engine::GameObject& Block(const glm::vec3& at, const glm::vec3& size = glm::vec3(1.0f),
                              const char* tag = "Obstacle") {
        engine::GameObject& go = engine::GameObject::Create(world, "Block");
        go.SetTag(tag);
        go.SetLayer(game::HazardLayers::kObstacle);
        go.transform().SetPosition(at);
        go.AddComponent<engine::BoxCollider>(size);
        return go;
    }

    // An enemy of `id` placed at `at` with yaw `yaw`, its life started as the level does.
    AIEnemy& Spawn(Enums::AiEnemyId id, const glm::vec3& at, float yaw = 45.0f, float hp = 100, int atk = 10) {
        engine::GameObject& marker = engine::GameObject::Create(world, "Marker");
        marker.transform().SetPosition(at);
        marker.transform().SetLocalEulerAngles({0, yaw, 0});
        engine::GameObject* go = enemies->CreateItem(static_cast<int>(id), &marker.transform(), nullptr);
        EXPECT_NE(go, nullptr);
        EnemyPropItem item;
        item.enemyID = static_cast<int>(id);
        item.hp = hp;
        item.atk = atk;
        item.attackSpeed = 60;
        item.vision_angle = 30;
        item.vision_range = 2;
        AiEnemyItemInfo info;
        info.aiEnemyId = id;
        // As the level controller starts a placed enemy.
        AIEnemy& enemy = *go->GetComponent<AIEnemy>();
        enemy.aiEnemyItemInfo = info;
        enemy.enemyPropItem = item;
        enemy.allHp = item.hp;
        enemy.enemyId = 0;
        enemy.Init(static_cast<int>(info.aiEnemyId));
        return enemy;
    }

    engine::World world;
    EnemyPool* enemies = nullptr;
    AiBulletPool* bullets = nullptr;
    EfPool* effects = nullptr;
    PlayerControl* hero = nullptr;
    // The level controller counts the kills.
    ScenesInfo& scenes = engine::GameObject::Create(world, "ScenesInfo").AddComponent<ScenesInfo>();
    int& kills = scenes.killEnemyNum;
};

}  // namespace enemies_test
