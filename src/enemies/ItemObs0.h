// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

// Settings of a blade: it spins always and, while `moveBool`, shuttles between its own
// position and `endObj`. Plain data held by an item-obstacle marker for the level's life.
class ItemObs0 {
public:
    bool moveBool = true;
    engine::Ref<engine::Transform> endObj;  // far end of the shuttle
    float moveSpeed = 5.0f;                 // × 0.3 units per second
    float rotateSpeed = 10.0f;              // × 10 degrees per second
    bool direction = true;                  // spin about +y (true) or −y
};
