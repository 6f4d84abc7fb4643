// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "config/BaseConfig.h"
#include "config/SkinInInfo.h"

// The heroes. Filled once at start by ReSetData, read-only after; lives as long as the loaded
// config assets.
class SkinConfig : public BaseConfig {
public:
    std::int32_t index = 0;
    std::vector<SkinInInfo> infos;

    bool ReSet(const Row& headContents, const Rows& data) override;
    // The first record, in row order, whose id equals `_id`; null when there is none.
    const SkinInInfo* GetInfo(std::int32_t _id) const;
};
