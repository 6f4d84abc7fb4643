// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "config/BaseConfig.h"
#include "config/TailInInfo.h"

// The trail effects. Filled once at start by ReSetData, read-only after; lives as long as the loaded
// config assets.
class TailConfig : public BaseConfig {
public:
    std::int32_t index = 0;
    std::vector<TailInInfo> infos;

    bool ReSet(const Row& headContents, const Rows& data) override;
    // The first record, in row order, whose id equals `_id`; null when there is none.
    const TailInInfo* GetInfo(std::int32_t _id) const;
};
