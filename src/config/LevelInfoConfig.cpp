// SPDX-License-Identifier: MIT
#include "config/LevelInfoConfig.h"

#include "config/ConfigLookup.h"

// Loads the level limits from cells 0 to 2 of each row and finds them again by key. ReSet stops at
// the first bad row and keeps the records before it; the lookups return pointers into `infos`,
// which a new ReSet invalidates.
bool LevelInfoConfig::ReSet(const Row& /*headContents*/, const Rows& data) {
    infos.clear();
    for (std::size_t r = 0; r < data.size(); ++r) {
        const Row& cells = data[r];
        const int row = static_cast<int>(r);
        LevelInfo info;
        if (!ReadText(cells, row, 0, info.id) || !ReadInt(cells, row, 1, info.allTime) ||
            !ReadInt(cells, row, 2, info.steps))
            return false;
        infos.push_back(std::move(info));
    }
    return true;
}

const LevelInfo* LevelInfoConfig::GetInfo(std::string_view _id) const { return game::FindById(infos, _id); }

// The import leaves sceneId and level at 0, so imported records differ only in their id.
const LevelInfo* LevelInfoConfig::GetInfo(std::int32_t sceneIndex, std::int32_t level) const {
    return game::FindFirst(infos,
                           [&](const LevelInfo& info) { return info.sceneId == sceneIndex && info.level == level; });
}
