// SPDX-License-Identifier: MIT
#include "config/SkinConfig.h"

#include "config/ConfigLookup.h"

// Rebuilds the hero records from cells 0 to 5 of the table's rows and looks them up by id. Old
// records are dropped before the first row is read, so a load that returns false leaves just the
// rows before the failed one.
bool SkinConfig::ReSet(const Row& /*headContents*/, const Rows& data) {
    index = 0;
    infos.clear();
    for (std::size_t r = 0; r < data.size(); ++r) {
        const Row& cells = data[r];
        const int row = static_cast<int>(r);
        SkinInInfo info;
        // English name before Chinese here, unlike the skill table.
        if (!ReadInt(cells, row, 0, info.id) || !ReadText(cells, row, 1, info.nameEnglish) ||
            !ReadText(cells, row, 2, info.nameChinese) || !ReadInt(cells, row, 3, info.type) ||
            !ReadInt(cells, row, 4, info.price) || !ReadInt(cells, row, 5, info.hp))
            return false;
        infos.push_back(std::move(info));
    }
    return true;
}

const SkinInInfo* SkinConfig::GetInfo(std::int32_t _id) const { return game::FindById(infos, _id); }
