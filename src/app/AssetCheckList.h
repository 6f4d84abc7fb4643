// SPDX-License-Identifier: MIT
#pragma once

namespace game {

// Registers the content checks of the game with the check registry: level layouts always
// (the start-up validation runs them with the tables), and with `everything` also the
// slower ones that --check-assets adds (every hazard model loaded, every sound decoded).
void RegisterAllAssetChecks(bool everything);

}  // namespace game
