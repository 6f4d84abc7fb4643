// SPDX-License-Identifier: MIT
#include "screens/MainLayer.h"
#include "screens/RunScreenHooks.h"

namespace game {

// Gives the hero refresh a default that looks up the home screen at each call, keeping a hook
// already set.
void BindRunScreenHooks() {
    RunScreenHooks& h = RunScreenHooks::instance();
    if (!h.heroItemInit)
        h.heroItemInit = [] {
            if (MainLayer* home = MainLayer::instance()) home->HeroItemInit();
        };
}

}  // namespace game
