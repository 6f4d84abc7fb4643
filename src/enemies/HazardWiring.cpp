// SPDX-License-Identifier: MIT
#include "enemies/HazardWiring.h"

#include <optional>

#include "enemies/AiBulletPool.h"
#include "enemies/EfPool.h"
#include "enemies/EnemyPool.h"
#include "enemies/ItemObsPool.h"
#include "enemies/ObstaclesBox.h"
#include "enemies/ObstaclesPool.h"
#include "platform/scene/GameObject.h"
#include "run/HeroHooks.h"
#include "screens/RunScreenHooks.h"

namespace game {
namespace {

ObstaclesBox* BoxOf(engine::GameObject& go) { return go.GetComponent<ObstaclesBox>(); }

}  // namespace

void HazardWiring::Connect() {
    HeroHooks& hero = HeroHooks::instance();
    hero.createItem = [](int kind, const glm::vec3& position, engine::Transform* parent, int number,
                         bool addBloodNum) -> engine::GameObject* {
        EfPool* pool = EfPool::instance();
        return pool ? pool->CreateItem(kind, position, parent, number, addBloodNum) : nullptr;
    };
    hero.isEfItem = [](engine::GameObject& go) { return go.GetComponent<EfItem>() != nullptr; };
    hero.returnEfItem = [](engine::GameObject& go) {
        if (EfItem* ef = go.GetComponent<EfItem>()) ef->End();
    };
    hero.restoreAllPools = [] {
        if (auto* p = ObstaclesPool::instance()) p->RestoreAll();
        if (auto* p = EnemyPool::instance()) p->RestoreAll();
        if (auto* p = EfPool::instance()) p->RestoreAll();
        if (auto* p = ItemObsPool::instance()) p->RestoreAll();
    };
    hero.setAiMoveBool = [](bool move) {
        if (auto* p = EnemyPool::instance()) p->aiMoveBool = move;
    };
    hero.obstacleStandOff = [](engine::GameObject& go) -> std::optional<float> {
        if (ObstaclesBox* box = BoxOf(go)) return box->desObst;
        return std::nullopt;
    };
    hero.isPushedObstacle = [](engine::GameObject& go) {
        ObstaclesBox* box = BoxOf(go);
        return box && box->obstacles && box->obstacles->HasImpact();
    };
    hero.playHuaPanAnim = [](engine::GameObject& go, int direction) {
        if (ObstaclesBox* box = BoxOf(go); box && box->obstacles) box->obstacles->PlayHuaPanAnim(direction);
    };

    RunScreenHooks& screens = RunScreenHooks::instance();
    screens.setAiMoveBool = hero.setAiMoveBool;
    screens.restoreAllBullets = [] {
        if (auto* p = AiBulletPool::instance()) p->RestoreAll();
    };
}

}  // namespace game
