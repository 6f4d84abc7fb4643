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

// The game scene's managers, interface, run and tutorial, as "Game" builds them before its
// start (tutorial, level or bots); tests build their game scene here. `autoplayTutorial`
// lets the tutorial's panels go on by themselves, for the bots.
void BuildGameScene(engine::World& world, bool autoplayTutorial = false);

}  // namespace game
