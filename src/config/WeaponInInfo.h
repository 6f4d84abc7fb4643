// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// One weapon: how it is obtained, its price and its attack. `id` is the index used by the
// save record's weapon lists. Owned by WeaponConfig.
class WeaponInInfo {
public:
    std::int32_t id = 0;
    std::int32_t type = 0;
    std::int32_t price = 0;
    std::int32_t atk = 0;
};
