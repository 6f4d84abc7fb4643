// SPDX-License-Identifier: MIT
#pragma once

namespace game {

// Joins this folder to the hero: fills the hero's seams (`HeroHooks`) with the pools,
// obstacles and item-obstacles here, and this folder's seams (`RunHooks`) with the live
// `PlayerControl`. Called once when the game scene is assembled; calling again refreshes.
struct HazardWiring {
    static void Connect();
};

}  // namespace game
