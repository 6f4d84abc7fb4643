// SPDX-License-Identifier: MIT
#pragma once

namespace game {

// Joins this folder to the run: fills the hero's and the run screens' seams (`HeroHooks`,
// `RunScreenHooks`) with the pools, obstacles and item-obstacles here. Called once when the
// game scene is assembled; calling again refreshes.
struct HazardWiring {
    static void Connect();
};

}  // namespace game
