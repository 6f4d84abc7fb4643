// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// One day of the sign-in calendar: the reward kind (0 money, 1 hero, 2 trail effect,
// 3 weapon), its captions and the amount or item index. Owned by SignInConfig.
class SignInInfo {
public:
    std::int32_t id = 0;
    std::int32_t type = 0;
    std::string dayChinese;
    std::string dayEnglish;
    std::int32_t num = 0;
};
