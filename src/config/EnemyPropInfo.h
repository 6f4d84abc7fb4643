// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/EnemyPropItem.h"

// The enemies of one level, keyed by `lv` (the global level number as text or a tutorial
// key): one item per enemy kind, plus the level's ground style. Owned by EnemyPropConfig.
class EnemyPropInfo {
public:
    std::string lv;
    std::vector<EnemyPropItem> nemyPropItemList;
    std::int32_t groundTpye = 0;
    std::int32_t groundColor = 0;
    std::int32_t allTime = 0;
    std::int32_t sceneId = 0;  // not imported
    std::int32_t level = 0;    // not imported
};
