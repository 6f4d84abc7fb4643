// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "config/BaseConfig.h"
#include "config/LevelInfo.h"

// The limits of every level, one record per level key. Filled once at start by ReSetData,
// read-only after; lives as long as the loaded config assets.
class LevelInfoConfig : public BaseConfig {
public:
    std::vector<LevelInfo> infos;

    bool ReSet(const Row& headContents, const Rows& data) override;
    // First record whose id equals `_id` (exact, case-sensitive); null when none.
    const LevelInfo* GetInfo(std::string_view _id) const;
    const LevelInfo* GetInfo(std::int32_t sceneIndex, std::int32_t level) const;
};
