// SPDX-License-Identifier: MIT
#include "enemies/ObstaclesPool.h"

// Parents the unit while taking it and places it afterwards, so the marker's world position and
// rotation hold under `_target`.
engine::GameObject* ObstaclesPool::CreateItem(int index, engine::Transform* startObj, engine::Transform* _target) {
    Obstacles* unit = TakeUnit(index, _target);
    if (!unit) return nullptr;
    PlaceLike(unit->transform(), startObj);
    return &unit->gameObject();
}
