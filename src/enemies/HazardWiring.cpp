// SPDX-License-Identifier: MIT
#include "enemies/HazardWiring.h"

#include "enemies/AiBulletPool.h"
#include "enemies/EnemyPool.h"
#include "screens/RunScreenHooks.h"

namespace game {

// Lets the run screens reach the enemy and bullet pools through callbacks; each looks its pool up
// when called, so a missing pool means nothing happens.
void HazardWiring::Connect() {
    RunScreenHooks& screens = RunScreenHooks::instance();
    screens.setAiMoveBool = [](bool move) {
        if (auto* p = EnemyPool::instance()) p->aiMoveBool = move;
    };
    screens.restoreAllBullets = [] {
        if (auto* p = AiBulletPool::instance()) p->RestoreAll();
    };
}

}  // namespace game
