// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class World;
}

namespace game {

// The frame-rate label of a windowed run: a text at the top left of its own canvas, above
// every screen, shown while the player has it on (F3). Lives with the game scene.
void BuildFpsOverlay(engine::World& world);

}  // namespace game
