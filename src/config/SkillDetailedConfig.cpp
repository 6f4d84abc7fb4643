// SPDX-License-Identifier: MIT
#include "config/SkillDetailedConfig.h"

#include "config/ConfigLookup.h"

// Rebuilds the skill grades from the table's rows, the weights as whole numbers and the values as
// floats, and looks them up by id. A failed read returns false at once, with the earlier rows
// already stored.
bool SkillDetailedConfig::ReSet(const Row& /*headContents*/, const Rows& data) {
    index = 0;
    infos.clear();
    for (std::size_t r = 0; r < data.size(); ++r) {
        const Row& cells = data[r];
        const int row = static_cast<int>(r);
        SkillDetailedInfo info;
        if (!ReadInt(cells, row, 0, info.id) || !ReadIntList(cells, row, 1, info.percentList) ||
            !ReadFloatList(cells, row, 2, info.skillList))
            return false;
        infos.push_back(std::move(info));
    }
    return true;
}

const SkillDetailedInfo* SkillDetailedConfig::GetInfo(std::int32_t _id) const { return game::FindById(infos, _id); }
