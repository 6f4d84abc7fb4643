// SPDX-License-Identifier: MIT
#pragma once

namespace game {

// Registers the content checks of the game with the check registry: level layouts always
// (the start-up validation runs them with the tables), and with `everything` also the
// slower ones that --check-assets adds (every hazard model and effect, every sound decoded,
// every model file, the trail table and the interface atlas, each by the game's own loader).
void RegisterAllAssetChecks(bool everything);

}  // namespace game
