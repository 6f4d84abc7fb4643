// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class World;
}

class SplashLayer;

namespace game {

// Builds the start scene's front door: a camera, a canvas, the splash layer "SplashLayer"
// (title, loading bar, consent row with its links, the store login, logout and start
// buttons) and its hidden rule dialog "RuleDialog". The objects live with the start scene.
SplashLayer& BuildSplashScene(engine::World& world);

}  // namespace game
