// SPDX-License-Identifier: MIT
#pragma once

#include "enemies/ItemObs.h"
#include "enemies/PoolOwner.h"

// Hands out the blades, spikes and turn plates of a level, one template per
// `Enums::ItemObsType`.
class ItemObsPool : public game::PoolOwner<ItemObsPool, ItemObs> {
public:
    static constexpr const char* kOwnerName = "ItemObsPool";

    // An item-obstacle of kind `index` placed like `startObj`, under `_target` when given.
    engine::GameObject* CreateItem(int index, engine::Transform* startObj, engine::Transform* _target);
};
