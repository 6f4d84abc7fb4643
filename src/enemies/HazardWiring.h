// SPDX-License-Identifier: MIT
#pragma once

namespace game {

// Joins this folder to the run: fills the run screens' seams (`RunScreenHooks`) with the
// pools here. Called once when the game scene is assembled; calling again refreshes.
struct HazardWiring {
    static void Connect();
};

}  // namespace game
