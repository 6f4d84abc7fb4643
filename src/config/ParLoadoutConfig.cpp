// SPDX-License-Identifier: MIT
#include "config/ParLoadoutConfig.h"

bool ParLoadoutConfig::ReSet(const Row& /*headContents*/, const Rows& data) {
    infos.clear();
    for (std::size_t r = 0; r < data.size(); ++r) {
        const Row& cells = data[r];
        const int row = static_cast<int>(r);
        ParLoadoutInfo info;
        if (!ReadInt(cells, row, 0, info.level) || !ReadInt(cells, row, 1, info.atkLv) ||
            !ReadInt(cells, row, 2, info.hpLv) || !ReadInt(cells, row, 3, info.hero) ||
            !ReadInt(cells, row, 4, info.weapon) || !ReadInt(cells, row, 5, info.effect))
            return false;
        // A step that goes back would make a level read the wrong row.
        if (!infos.empty() && info.level <= infos.back().level)
            return Fail(
                row, 0,
                "level " + std::to_string(info.level) + " does not follow level " + std::to_string(infos.back().level));
        infos.push_back(info);
    }
    return true;
}

const ParLoadoutInfo* ParLoadoutConfig::GetInfo(std::int32_t level) const {
    const ParLoadoutInfo* found = nullptr;
    for (const ParLoadoutInfo& info : infos) {
        if (info.level > level) break;
        found = &info;
    }
    return found;
}
