// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "config/BaseConfig.h"
#include "config/SkillDetailedInfo.h"

// The grades of every in-run skill. Filled once at start by ReSetData, read-only after; lives as long as the loaded
// config assets.
class SkillDetailedConfig : public BaseConfig {
public:
    std::int32_t index = 0;
    std::vector<SkillDetailedInfo> infos;

    bool ReSet(const Row& headContents, const Rows& data) override;
    // The first record, in row order, whose id equals `_id`; null when there is none.
    const SkillDetailedInfo* GetInfo(std::int32_t _id) const;
};
