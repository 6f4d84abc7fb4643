// SPDX-License-Identifier: MIT
#include "enemies/ItemObsPool.h"

// Takes a pooled hazard, poses it after startObj and returns its object, or null without one.
engine::GameObject* ItemObsPool::CreateItem(int index, engine::Transform* startObj, engine::Transform* _target) {
    ItemObs* unit = TakeUnit(index, _target);
    if (!unit) return nullptr;
    PlaceLike(unit->transform(), startObj);
    return &unit->gameObject();
}
