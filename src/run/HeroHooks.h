// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "core/Enums.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The seams through which the hero controller reaches the level controller, the run HUD,
// the pools, the vision cone, hazards and the ad bridge while those are written elsewhere.
// The game scene's assembly fills them once; an unset hook does nothing and reads as the
// neutral value noted beside it. One per process; tests set and Reset() it freely.
struct HeroHooks {
    // ScenesInfo
    std::function<bool()> testGameOver;          // ScenesInfo.TestGameOver(); false
    std::function<void()> buildLevel;            // ScenesInfo.OutTime (builds the level)
    std::function<void()> lossHandOver;          // ScenesInfo.OutTime2 (after a death)
    std::function<glm::vec3()> exitPoint;        // ScenesInfo.endPoint; origin
    std::function<int()> killContinuity;         // ScenesInfo.killContinuity; 0
    std::function<void(int)> setKillContinuity;  // ScenesInfo.killContinuity =
    std::function<Enums::GameType()> gameType;   // ScenesInfo.gameType; time
    std::function<void()> loadIngAnimBack1;      // ScenesInfo.LoadIngAnimBack1()
    std::function<void()> markRevived;           // ScenesInfo.isRevived = true
    std::function<int()> layerMask;              // DatasInfo.layerMask; every layer but the hero's
    // RunDlg
    std::function<bool()> runHudExists;          // RunDlg.instance exists; false
    std::function<void(int)> showKillAnim;       // RunDlg.ShowKillAnim(index)
    std::function<void()> reduceSteps;           // RunDlg.stepsCountDown.ReduceSteps()
    std::function<void()> refreshAtkHp;          // RunDlg.RefreshAtkHp()
    std::function<void(bool)> setTophpShowBool;  // RunDlg.tophpShowBool =
    // EfPool and the other pools
    std::function<engine::GameObject*(int kind, const glm::vec3& position, engine::Transform* parent, int number,
                                      bool addBloodNum)>
        createItem;                                         // EfPool.CreateItem; null
    std::function<bool(engine::GameObject&)> isEfItem;      // carries an EfItem; false
    std::function<void(engine::GameObject&)> returnEfItem;  // EfItem back to its pool
    std::function<void()> restoreAllPools;                  // Obstacles/Enemy/Ef/ItemObs pools RestoreAll()
    std::function<void(bool)> setAiMoveBool;                // EnemyPool.aiMoveBool =
    // MyEnemyVision on the hero
    std::function<void()> visionInit;  // MyEnemyVision.Init()
    // Obstacles: the stand-off of a struck ObstaclesBox, whether it is a pushed kind
    // (Obstacles2, Obstacles8), and its push animation.
    std::function<std::optional<float>(engine::GameObject&)> obstacleStandOff;  // none
    std::function<bool(engine::GameObject&)> isPushedObstacle;                  // false
    std::function<void(engine::GameObject&, int direction)> playHuaPanAnim;
    // SDKControl
    std::function<bool()> videoAdPlaying;  // SDKControl.videoAdPlayingBool; false

    static HeroHooks& instance();
    static void Reset();
};

}  // namespace game
