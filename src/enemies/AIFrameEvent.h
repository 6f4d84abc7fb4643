// SPDX-License-Identifier: MIT
#pragma once

#include "core/Enums.h"
#include "platform/scene/Behaviour.h"

namespace engine {
class Animator;
}

class AIEnemy;

// Sits on an enemy's model and turns the events of its attack clips into shots, grenade
// throws, direct hits and the end of an attack, all on the owning enemy. Registers its
// handlers on the model's animator when it first wakes; lives with the enemy.
class AIFrameEvent : public engine::Behaviour {
public:
    AIEnemy* aiEnemy = nullptr;
    Enums::AiEnemyId aiEnemyId = Enums::AiEnemyId::aiEnemy0;
    int index = 0;  // boss2's event counter

    // Registers every handler on `animator` (the model's, when null).
    void Bind(engine::Animator* animator = nullptr);

    void AttackBack();
    void StartCreatBullet();
    void CreatBullet();
    void CreatBoss1Bullet();
    void PlayTweener();
    void CreatGrenade();
    void CreatGrenade2();
    void ShowGrenade();
    void ShowGrenade2();
    void Atk();
    void Boss1AttackFront();
    void PlayerHit();
    void AiAttack_Gun1();
    void Die();

    void Awake() override;
    void OnEnable() override;

private:
    void Grenade(bool second);
    void Hero(float amount);
    bool bound_ = false;
};
