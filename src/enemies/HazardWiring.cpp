// SPDX-License-Identifier: MIT
#include "enemies/HazardWiring.h"

#include <optional>

#include "enemies/AiBulletPool.h"
#include "enemies/EfPool.h"
#include "enemies/EnemyPool.h"
#include "enemies/ItemObsPool.h"
#include "enemies/ObstaclesBox.h"
#include "enemies/ObstaclesPool.h"
#include "enemies/RunHooks.h"
#include "platform/scene/GameObject.h"
#include "run/DatasInfo.h"
#include "run/GroundInfo.h"
#include "run/HeroHooks.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"
#include "screens/RunScreenHooks.h"

namespace game {
namespace {

ObstaclesBox* BoxOf(engine::GameObject& go) { return go.GetComponent<ObstaclesBox>(); }

engine::Transform* TransformOf(engine::GameObject* go) { return go ? &go->transform() : nullptr; }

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
    hero.itemObsKind = [](engine::GameObject& go, bool onParent) -> std::optional<Enums::ItemObsType> {
        engine::GameObject* holder = &go;
        if (onParent) holder = go.transform().parent() ? &go.transform().parent()->gameObject() : nullptr;
        ItemObs* item = holder ? holder->GetComponent<ItemObs>() : nullptr;
        if (!item) return std::nullopt;
        return item->itemObsType;
    };
    hero.itemObsTurn = [](engine::GameObject& go) {
        if (ItemObs* item = go.GetComponent<ItemObs>()) item->Turn();
    };

    RunHooks& run = RunHooks::instance();
    run.heroMoveObj = [] {
        PlayerControl* pc = PlayerControl::instance();
        return pc ? TransformOf(pc->moveObj) : nullptr;
    };
    run.heroRayPoint = [] {
        PlayerControl* pc = PlayerControl::instance();
        return pc ? TransformOf(pc->rayPoint) : nullptr;
    };
    run.heroBloodVolume = [] {
        PlayerControl* pc = PlayerControl::instance();
        return pc ? pc->bloodVolume : 0.0f;
    };
    run.heroReduceBloodVolume = [](float amount) {
        if (PlayerControl* pc = PlayerControl::instance()) pc->ReduceBloodVolume(amount);
    };
    run.heroGameOver = [] {
        PlayerControl* pc = PlayerControl::instance();
        return pc && pc->gameOver;
    };
    run.heroSetEndPoint = [](const glm::vec3& point) {
        if (PlayerControl* pc = PlayerControl::instance()) pc->endPoint = point;
    };
    run.heroSetObstacles = [](Obstacles* obstacles) {
        // The hero keeps the struck box, which leads back to its obstacle.
        PlayerControl* pc = PlayerControl::instance();
        if (!pc) return;
        ObstaclesBox* box = obstacles ? obstacles->box() : nullptr;
        pc->obstacles = box ? &box->gameObject() : nullptr;
    };
    run.heroQuMoveObj = [](const glm::quat& rotation) {
        if (PlayerControl* pc = PlayerControl::instance()) pc->QuMoveObj(rotation);
    };
    run.runPaused = [] {
        PlayerControl* pc = PlayerControl::instance();
        const HeroHooks& h = HeroHooks::instance();
        const RunScreenHooks& s = RunScreenHooks::instance();
        return (pc && pc->stopBool) || (h.videoAdPlaying && h.videoAdPlaying()) ||
               (s.videoAdPlaying && s.videoAdPlaying());
    };
    run.layerMask = [] {
        if (DatasInfo* d = DatasInfo::instance()) return d->layerMask;
        const HeroHooks& h = HeroHooks::instance();
        return h.layerMask ? h.layerMask() : RunHooks::kDefaultLayerMask;
    };
    run.colorList = [](int index) {
        DatasInfo* d = DatasInfo::instance();
        if (d && index >= 0 && index < static_cast<int>(d->colorList.size()))
            return d->colorList[static_cast<size_t>(index)];
        return glm::vec4(0.35f, 1.0f, 0.4f, index == 0 ? 1.0f : 0.2f);
    };
    run.addKillEnemy = [] {
        if (ScenesInfo* s = ScenesInfo::instance()) s->AddKillEnemy();
    };
    run.randomItem = [] {
        if (auto& f = RunScreenHooks::instance().randomItem) f();
    };
    run.addTopMoneyNum = [](double amount) {
        if (RunDlg* dlg = RunDlg::instance()) dlg->AddTopMoneyNum(amount);
    };
    run.showHideGlowLines = [](bool show) {
        if (GroundInfo* g = GroundInfo::instance()) g->ShowHideGlowLines(show);
    };

    RunScreenHooks& screens = RunScreenHooks::instance();
    screens.setAiMoveBool = hero.setAiMoveBool;
    screens.restoreAllBullets = [] {
        if (auto* p = AiBulletPool::instance()) p->RestoreAll();
    };
}

}  // namespace game
