// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// One in-run skill (ids 0 to 7, the Skill_0 … Skill_7 of the skill choice) with its names
// and its weight in the draw. Owned by SkillConfig.
class SkillInfo {
public:
    std::int32_t id = 0;
    std::string chineseName;
    std::string englishName;
    std::int32_t percent = 0;
    std::string des;
};
