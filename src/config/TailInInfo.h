// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// One trail effect: how it is obtained (2: bought with money) and its price. `id` is the
// index used by the save record's effect lists. Owned by TailConfig.
class TailInInfo {
public:
    std::int32_t id = 0;
    std::int32_t type = 0;
    std::int32_t price = 0;
};
