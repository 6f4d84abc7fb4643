// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace game {

// What a player following the career's spending policy has on reaching `level`: upgrade
// levels of attack and health, and the hero, weapon and trail effect in use. Owned by
// ParLoadoutConfig.
class ParLoadoutInfo {
public:
    std::int32_t level = 1;
    std::int32_t atkLv = 0;
    std::int32_t hpLv = 0;
    std::int32_t hero = 0;
    std::int32_t weapon = 0;
    std::int32_t effect = 0;
};

}  // namespace game
