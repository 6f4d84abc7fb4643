// SPDX-License-Identifier: MIT
#include "core/CallBack.h"

namespace game {

CallbackIdentity CallbackIdentity::Unique() {
    // The counter persists between calls, giving "#1", "#2" and so on.
    static std::uint64_t next = 0;
    return {nullptr, "#" + std::to_string(++next)};
}

}  // namespace game
