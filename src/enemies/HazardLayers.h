// SPDX-License-Identifier: MIT
#pragma once

namespace game {

// The object layers and tags of board pieces. Obstacles lie on a layer the movers' rays
// stop at; enemies, props, item-obstacles and harmful effect volumes lie on layers those
// rays ignore (the slide passes through them and the hero's volume touches them).
struct HazardLayers {
    static constexpr int kObstacle = 8;  // "Obstacle": on the slide mask
    static constexpr int kEffect = 9;    // "Effect": explosion volumes
    static constexpr int kItemObs = 10;  // "ItemObs": blades, spikes, plates
    static constexpr int kEnemy = 18;    // "AIEnemy": enemies and props
    static constexpr const char* kItemObsTag = "ItemObs";
    static constexpr const char* kEnemyTag = "AIEnemy";
    static constexpr const char* kPlayerTag = "Player";

    // Names the layers above in the engine's table (once at start-up; repeating is harmless).
    static void NameLayers();
};

}  // namespace game
