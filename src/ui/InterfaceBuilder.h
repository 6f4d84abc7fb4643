// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class World;
}

class UIManager;

namespace game {

// Builds the interface of the game scene: the interface camera "UICamera", the canvas
// "Canvas" (720 x 1280 reference units), under it the object "UIManager" with its roots
// "LayerRoot" and "DlgRoot" holding one hidden object of every screen in the catalog
// (each named after its class), the movement hint "MoveTips", the money counter
// "TopMoney", and last the circle wipe "FadeInOut" over everything. Also binds the
// tutorial hand-off to open the run dialog until the tutorial binds its own. Call it
// while the game scene is built; the objects live as long as that scene.
UIManager& BuildInterface(engine::World& world);

}  // namespace game
