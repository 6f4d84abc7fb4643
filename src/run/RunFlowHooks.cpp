// SPDX-License-Identifier: MIT
#include "run/RunFlowHooks.h"

namespace game {

RunFlowHooks& RunFlowHooks::instance() {
    static RunFlowHooks hooks;
    return hooks;
}

// Empties every hook in place, so references already taken from instance() stay valid.
void RunFlowHooks::Reset() { instance() = RunFlowHooks{}; }

}  // namespace game
