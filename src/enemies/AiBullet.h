// SPDX-License-Identifier: MIT
#pragma once

#include <glm/glm.hpp>

#include "core/Pooled_BehaviorUnit.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

class MyEnemyVision;
class Parabola;

// A projectile of an enemy, taken from the bullet pool. Straight shots (kinds 0, 1 and 4)
// fly at the hero's aim anchor as it was at the shot, for at most `allTime` frames, and
// kinds 1 and 4 hurt the hero on touching it. Shells (kinds 2 and 5) fly their arc through
// `parabola`. A grenade (kind 3) is a physics body, thrown or sliding toward the hero, with
// a fuse, a floor indicator and a passive cone that decides whether its blast hurts. While
// the run is paused or a video plays everything holds still. Returns itself to its pool.
class AiBullet : public Pooled_BehaviorUnit {
public:
    int index = 0;
    bool moveBool = true;
    float moveSpeed = 15.0f;
    int timeNum = 0, allTime = 150;
    glm::vec3 endV3{0.0f};
    float atk = 10.0f;
    glm::vec3 endPoint{0.0f};
    engine::Ref<engine::Collider> box;  // the hit volume
    Parabola* parabola = nullptr;
    engine::Transform* mesh = nullptr;  // the visible body (a grenade's rolling part)
    glm::vec3 startV0{0.0f};
    glm::quat startQ0{1, 0, 0, 0};
    int explodeTime = 0, explodeTimeGo = 0;
    engine::Rigidbody* rig = nullptr;
    engine::Transform* range = nullptr;  // a grenade's floor indicator
    MyEnemyVision* myEnemyVision = nullptr;
    bool front = false;

    static bool IsStraight(int kind) { return kind == 0 || kind == 1 || kind == 4; }

    void Init(int _index, const glm::vec3& _bulletEnd, float _atk, float _moveSpeed, int _explodeTime, bool _front);
    // A grenade goes off: with `_atkBool` its explosion carries `atk` to the hero.
    void Blast(bool _atkBool);
    // Leaves the pool's list and goes back to its pool (once per life).
    void Finish() { End(); }

protected:
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void End();
    void GrenadeStep();
    void ResetMesh();
    engine::Routine ArmBox();
};
