// SPDX-License-Identifier: MIT
#include "run/HeroHooks.h"

namespace game {

// Keeps one set of hooks per process, built on first use and reset in place, so references handed
// out earlier stay valid.
HeroHooks& HeroHooks::instance() {
    static HeroHooks hooks;
    return hooks;
}

void HeroHooks::Reset() { instance() = HeroHooks{}; }

}  // namespace game
