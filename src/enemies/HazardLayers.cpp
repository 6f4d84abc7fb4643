// SPDX-License-Identifier: MIT
#include "enemies/HazardLayers.h"

#include "platform/physics/LayerMask.h"

namespace game {

// Ties four layer numbers to their names in the engine's layer table; HazardSetup::Build runs it
// before making any pool.
void HazardLayers::NameLayers() {
    engine::LayerMask::SetLayerName(kObstacle, "Obstacle");
    engine::LayerMask::SetLayerName(kEffect, "Effect");
    engine::LayerMask::SetLayerName(kItemObs, "ItemObs");
    engine::LayerMask::SetLayerName(kEnemy, "AIEnemy");
}

}  // namespace game
