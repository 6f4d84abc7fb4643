// SPDX-License-Identifier: MIT
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "config/EnemyPropItem.h"
#include "core/Pooled_BehaviorUnit.h"
#include "enemies/AiEnemyItemInfo.h"
#include "platform/scene/Object.h"

namespace engine {
class Animation;
class Transform;
}  // namespace engine

// A breakable prop of the board, taken from the enemy pool like an enemy: a board
// (`banzi`) or a barrel (`Tong`) that breaks when the hero strikes it, counts as a kill and
// pays its reward in coins, or a chest (`XiangZi`) that opens once and offers the in-run
// skill choice. Lives from the level's set-up until the pool takes it back.
class OtherItem : public Pooled_BehaviorUnit {
public:
    AiEnemyItemInfo aiEnemyItemInfo;
    EnemyPropItem enemyPropItem;  // only `reward` is filled in
    int enemyId = 0;
    bool beHitBool = true;
    engine::Ref<engine::Animation> anim;
    bool rotateBool = false;
    engine::Ref<engine::Transform> rotateObj;
    glm::vec3 rotateN{0, 0, 1};
    float rotateS = 10.0f;  // degrees per second
    glm::quat startQu{1, 0, 0, 0};

    // Ready to be struck again, its spinning part back at rest (the argument is unused).
    void Init(int _index);
    // Opens a chest: the reward sound, the "open" clip, then the skill choice. A second
    // call before the next Init does nothing.
    void XiangZiOpen();
    void TongPoSui();
    // A struck board or barrel breaks: one kill, the break effects, the reward as a coin
    // burst flying to the hero, and back to the pool. Chests and repeated calls do nothing.
    void Break();
    bool opened() const { return opened_; }

protected:
    // A prop taken from the pool again is whole, even when no table row starts it.
    void OnEnable() override;
    void OnUpdate() override;

private:
    bool opened_ = false;
};
