// SPDX-License-Identifier: MIT
#pragma once

#include <glm/glm.hpp>

#include "core/Pooled_BehaviorUnit.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

namespace engine {
class Collider;
}

// A projectile of an enemy, taken from the bullet pool. This holds its straight flight
// (kinds 0, 1 and 4): it flies at the hero's aim anchor as it was at the shot, for at most
// `allTime` frames, and kinds 1 and 4 hurt the hero on touching it. While the run is paused
// or a video plays it holds still and hurts nobody. Returns itself to its pool.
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
    int explodeTime = 0, explodeTimeGo = 0;
    bool front = false;

    static bool IsStraight(int kind) { return kind == 0 || kind == 1 || kind == 4; }

    void Init(int _index, const glm::vec3& _bulletEnd, float _atk, float _moveSpeed, int _explodeTime, bool _front);

protected:
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void End();
    engine::Routine ArmBox();
};
