// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "config/BaseConfig.h"
#include "config/ParLoadoutInfo.h"

namespace game {

// The par loadouts of the campaign, one row per level where the loadout changes, in
// ascending level order; columns are named by the header (`level` or `lv`, `atkLv`, `hpLv`,
// `hero`, `weapon`, optional `effect`; others are ignored). A level takes the row of the
// highest level not above it, so a table with a row for every level reads the same as one
// with only the steps. Filled once at start, read-only after; lives as long as the loaded
// config assets.
class ParLoadoutConfig : public BaseConfig {
public:
    std::vector<ParLoadoutInfo> infos;

    bool ReSet(const Row& headContents, const Rows& data) override;
    // The loadout in force at global level `level`; null before the first row.
    const ParLoadoutInfo* GetInfo(std::int32_t level) const;
};

}  // namespace game
