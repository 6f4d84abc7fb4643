// SPDX-License-Identifier: MIT
#include "config/TailConfig.h"

#include "config/ConfigLookup.h"

// Rebuilds the trail effects from cells 0 to 2 of the table's rows and looks them up by id. If row
// 3 fails to read, the result is false and `infos` holds rows 0 to 2.
bool TailConfig::ReSet(const Row& /*headContents*/, const Rows& data) {
    index = 0;
    infos.clear();
    for (std::size_t r = 0; r < data.size(); ++r) {
        const Row& cells = data[r];
        const int row = static_cast<int>(r);
        TailInInfo info;
        if (!ReadInt(cells, row, 0, info.id) || !ReadInt(cells, row, 1, info.type) ||
            !ReadInt(cells, row, 2, info.price))
            return false;
        infos.push_back(info);
    }
    return true;
}

const TailInInfo* TailConfig::GetInfo(std::int32_t _id) const { return game::FindById(infos, _id); }
