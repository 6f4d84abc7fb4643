// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

// The grades of one skill: entry g of `percentList` is the weight of grade g, entry g of
// `skillList` the skill's value at that grade. Owned by SkillDetailedConfig.
class SkillDetailedInfo {
public:
    std::int32_t id = 0;
    std::vector<std::int32_t> percentList;
    std::vector<float> skillList;
};
