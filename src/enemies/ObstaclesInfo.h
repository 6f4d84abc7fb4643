// SPDX-License-Identifier: MIT
#pragma once

#include "core/Enums.h"

// The kind of an obstacle placed in a level and how far in front of its surface a mover
// stops. Plain data held by the marker; the obstacle built from it keeps a pointer to it.
class ObstaclesInfo {
public:
    Enums::ObstaclesId obstaclesId = Enums::ObstaclesId::Obstacles0;
    float des = 1.0f;
};
