// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class World;
}

namespace game {

// Puts the run into the game scene: the board camera and light, the hero with its strike
// cone, the five pool owners with every template, the level layouts, the level controller
// with its tuning record and ground, and the seams between the run's parts. Everything
// lives with the game scene.
void BuildRunScene(engine::World& world);

}  // namespace game
