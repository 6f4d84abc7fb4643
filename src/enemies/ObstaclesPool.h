// SPDX-License-Identifier: MIT
#pragma once

#include "enemies/Obstacles.h"
#include "enemies/PoolOwner.h"

// Hands out the obstacles of a level, one template per `Enums::ObstaclesId`.
class ObstaclesPool : public game::PoolOwner<ObstaclesPool, Obstacles> {
public:
    static constexpr const char* kOwnerName = "ObstaclesPool";

    // An obstacle of kind `index` placed like `startObj`, under `_target` when given.
    engine::GameObject* CreateItem(int index, engine::Transform* startObj, engine::Transform* _target);
};
