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

// The game scene's managers, interface and run, as "Game" builds them before its start
// (tutorial, level or bots); tests build their game scene here.
void BuildGameScene(engine::World& world);

}  // namespace game
