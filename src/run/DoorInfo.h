// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/scene/Object.h"

class OpenDoor;

// The doors of one theme's ground. Plain data held by GroundInfo; the doors live with
// their ground.
class DoorInfo {
public:
    std::vector<engine::Ref<OpenDoor>> openDoorList;
};
