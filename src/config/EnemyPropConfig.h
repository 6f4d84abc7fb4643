// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "config/BaseConfig.h"
#include "config/EnemyPropInfo.h"

// The enemies of every level. A level spans several rows: a row with a level key in cell 0
// starts the level and gives its first enemy kind; the following rows with cell 0 empty add
// one more kind each. Filled once at start, read-only after; the level controller holds it.
class EnemyPropConfig : public BaseConfig {
public:
    std::int32_t index = 0;  // levels imported
    std::vector<EnemyPropInfo> infos;

    // Cells of a data row.
    static constexpr std::size_t kLv = 0, kGroundType = 9, kGroundColor = 10, kAllTime = 16;

    bool ReSet(const Row& headContents, const Rows& data) override;
    const EnemyPropInfo* GetInfo(std::string_view _lv) const;
    const EnemyPropInfo* GetInfo(std::int32_t sceneId, std::int32_t level) const;

private:
    bool ReadItem(const Row& cells, int row, bool continuation, EnemyPropItem& item);
};
