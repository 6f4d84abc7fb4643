// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "config/BaseConfig.h"
#include "config/SignInInfo.h"

// The sign-in calendar, one record per day. Filled once at start by ReSetData, read-only after; lives as long as the
// loaded config assets.
class SignInConfig : public BaseConfig {
public:
    std::int32_t index = 0;
    std::vector<SignInInfo> infos;

    bool ReSet(const Row& headContents, const Rows& data) override;
    // The first record, in row order, whose id equals `_id`; null when there is none.
    const SignInInfo* GetInfo(std::int32_t _id) const;
};
