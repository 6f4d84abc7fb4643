// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class World;
}

namespace game {

struct LaunchOptions;

// Builders of the game's scenes: "Start" (the splash, which loads "Game" in the
// background) and "Game" (the resident managers, the board and the screens).
void RegisterGameScenes(engine::World& world, const LaunchOptions& options);

}  // namespace game
