// SPDX-License-Identifier: MIT
#pragma once

#include "enemies/ObstaclesInfo.h"
#include "platform/scene/Component.h"

// Marks where a level places an obstacle: the marker's position, rotation and scale are the
// obstacle's, `obstaclesInfo` its kind and stand-off. Never drawn; lives with the layout.
class NoShowObstacles final : public engine::Component {
public:
    ObstaclesInfo obstaclesInfo;
};
