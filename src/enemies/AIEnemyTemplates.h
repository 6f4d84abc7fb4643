// SPDX-License-Identifier: MIT
#pragma once

#include "core/Enums.h"
#include "platform/scene/Prefab.h"

class AiBulletPool;
class EnemyPool;

namespace game {

// The templates of the enemies (one per kind, model from assets/models/enemies/<kind>.json,
// clips from the "Enemy_<kind>" controller of assets/anim/enemies.json) and of their six
// projectile kinds, and the hooks that let the level and the hero reach them. Builders
// only; nothing here outlives its call.
struct AIEnemyTemplates {
    static engine::Prefab Enemy(Enums::AiEnemyId id);
    static engine::Prefab Bullet(int kind);

    // Fills the enemy pool's list with every enemy kind (props are left to the hazards'
    // templates, which take their slots) and the bullet pool's with kinds 0 to 5.
    static void FillPools(EnemyPool* enemies, AiBulletPool* bullets);
};

}  // namespace game
