// SPDX-License-Identifier: MIT
#include "config/WeaponConfig.h"

#include "config/ConfigLookup.h"

// Rebuilds the weapon records from cells 0 to 3 of the table's rows and looks them up by id. A
// record is stored after its four reads succeed, so a failed row ends the load without a
// half-filled entry.
bool WeaponConfig::ReSet(const Row& /*headContents*/, const Rows& data) {
    index = 0;
    infos.clear();
    for (std::size_t r = 0; r < data.size(); ++r) {
        const Row& cells = data[r];
        const int row = static_cast<int>(r);
        WeaponInInfo info;
        if (!ReadInt(cells, row, 0, info.id) || !ReadInt(cells, row, 1, info.type) ||
            !ReadInt(cells, row, 2, info.price) || !ReadInt(cells, row, 3, info.atk))
            return false;
        infos.push_back(info);
    }
    return true;
}

const WeaponInInfo* WeaponConfig::GetInfo(std::int32_t _id) const { return game::FindById(infos, _id); }
