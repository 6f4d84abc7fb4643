// SPDX-License-Identifier: MIT
#include "config/SkillConfig.h"

#include "config/ConfigLookup.h"

// Rebuilds the skill records from the table's rows and looks them up by id. A row of four cells
// loads with an empty `des`; a failed read in the first four cells ends the load with false,
// keeping the earlier rows.
bool SkillConfig::ReSet(const Row& /*headContents*/, const Rows& data) {
    index = 0;
    infos.clear();
    for (std::size_t r = 0; r < data.size(); ++r) {
        const Row& cells = data[r];
        const int row = static_cast<int>(r);
        SkillInfo info;
        if (!ReadInt(cells, row, 0, info.id) || !ReadText(cells, row, 1, info.chineseName) ||
            !ReadText(cells, row, 2, info.englishName) || !ReadInt(cells, row, 3, info.percent))
            return false;
        // The description may stay empty, as in a new record.
        if (cells.size() > 4) info.des = cells[4];
        infos.push_back(std::move(info));
    }
    return true;
}

const SkillInfo* SkillConfig::GetInfo(std::int32_t _id) const { return game::FindById(infos, _id); }
