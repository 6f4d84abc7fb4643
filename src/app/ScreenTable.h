// SPDX-License-Identifier: MIT
#pragma once

class UIManager;

namespace engine {
class World;
}

namespace game {

// Puts the template of every screen of the game into the screen catalog, in one list:
// the layers, then the dialogs. Names without a screen class keep the catalog's stand-in.
void RegisterScreens();

// The interface of the game scene: every screen of the list above built under the UI
// manager (see BuildInterface), which it returns.
UIManager& BuildScreens(engine::World& world);

}  // namespace game
