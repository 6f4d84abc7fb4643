// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class Obstacles;

namespace engine {
class Transform;
}

namespace game {

// The seams through which hazards, props, effects and pools reach the run's controllers
// (`PlayerControl`, `ScenesInfo`, `RunDlg`, `GroundInfo`, `DatasInfo`, `SDKControl`) while
// those are written elsewhere. The game scene's assembly fills them once; an unset hook does
// nothing and reads as the neutral value noted beside it. One per process; tests set and
// Reset() it freely.
struct RunHooks {
    // PlayerControl
    std::function<engine::Transform*()> heroMoveObj;        // moveObj; null: no hero
    std::function<engine::Transform*()> heroRayPoint;       // rayPoint, the aim anchor
    std::function<float()> heroBloodVolume;                 // bloodVolume; 0
    std::function<void(float)> heroReduceBloodVolume;       // ReduceBloodVolume (it applies invincibility)
    std::function<bool()> heroGameOver;                     // gameOver; false
    std::function<void(const glm::vec3&)> heroSetEndPoint;  // endPoint =
    std::function<void(Obstacles*)> heroSetObstacles;       // obstacles =
    std::function<void(const glm::quat&)> heroQuMoveObj;    // QuMoveObj(rotation)
    // PlayerControl.stopBool or SDKControl.videoAdPlayingBool; false
    std::function<bool()> runPaused;
    // DatasInfo
    std::function<int()> layerMask;           // layerMask; kDefaultLayerMask
    std::function<glm::vec4(int)> colorList;  // colorList[i]; kHealColors
    // ScenesInfo.AddKillEnemy
    std::function<void()> addKillEnemy;
    // RunDlg.RandomItem, RunDlg.AddTopMoneyNum
    std::function<void()> randomItem;
    std::function<void(double)> addTopMoneyNum;
    // GroundInfo.ShowHideGlowLines
    std::function<void(bool)> showHideGlowLines;

    // Every layer but 9, 10, 18, 19, 20 and 21, as DatasInfo sets it on enable.
    static constexpr int kDefaultLayerMask = static_cast<int>(0xFFC3F9FFu);

    static RunHooks& instance();
    static void Reset();

    // Calls with the neutral values above when a hook is unset.
    static engine::Transform* HeroMoveObj();
    static engine::Transform* HeroRayPoint();
    static float HeroBloodVolume();
    static void HeroReduceBloodVolume(float amount);
    static bool HeroGameOver();
    static void HeroSetEndPoint(const glm::vec3& point);
    static void HeroSetObstacles(Obstacles* obstacles);
    static void HeroQuMoveObj(const glm::quat& rotation);
    static bool RunPaused();
    static int LayerMask();
    static glm::vec4 ColorList(int index);
    static void AddKillEnemy();
    static void RandomItem();
    static void AddTopMoneyNum(double amount);
    static void ShowHideGlowLines(bool show);
};

}  // namespace game
