// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// One hero: names, how it is obtained, its price and its health. `id` is the index used by
// the save record's hero lists. Owned by SkinConfig.
class SkinInInfo {
public:
    std::int32_t id = 0;
    std::string nameEnglish;
    std::string nameChinese;
    std::int32_t type = 0;
    std::int32_t price = 0;
    std::int32_t hp = 0;
};
