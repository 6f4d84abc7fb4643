// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Component.h"

class AIEnemy;

// Marks an enemy's hit volume with its owner and the stand-off the hero keeps from it.
// No behaviour; lives with the enemy.
class AIEnemyTrigger final : public engine::Component {
public:
    AIEnemy* aiEnemy = nullptr;
    float desObst = 1.0f;
};
