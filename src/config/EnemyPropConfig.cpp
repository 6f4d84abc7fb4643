// SPDX-License-Identifier: MIT
#include "config/EnemyPropConfig.h"

#include "config/ConfigLookup.h"

// Turns the enemy table's rows into one record per level, each with a list of enemy kinds. ReSet
// walks the rows in file order and decides from cell 0 whether a row opens a level or extends the
// last one; ReadItem then reads the enemy stats both sorts of row share. The GetInfo lookups
// return pointers into `infos`, so a new ReSet invalidates them.
bool EnemyPropConfig::ReadItem(const Row& cells, int row, bool continuation, EnemyPropItem& item) {
    // A continuation row may leave the stats of cells 1 to 15 out; a left-out attack and
    // health take 50 and 100, the rest the defaults of a new item. The boss cells 17 to 22
    // are always required.
    auto readInt = [&](std::size_t column, std::int32_t& out) {
        return continuation ? ReadIntIfPresent(cells, row, column, out) : ReadInt(cells, row, column, out);
    };
    auto readFloat = [&](std::size_t column, float& out) {
        return continuation ? ReadFloatIfPresent(cells, row, column, out) : ReadFloat(cells, row, column, out);
    };
    // These must be set before the reads below, so that a filled cell 3 or 4 still replaces them.
    if (continuation) {
        item.atk = 50;
        item.hp = 100.0f;
    }
    // The chain stops at the first cell that fails. Cells 9, 10 and 16 are absent here because
    // they belong to the level, not to the enemy; ReSet reads them.
    return readInt(1, item.enemyID) && readInt(2, item.enemyType) && readInt(3, item.atk) && readFloat(4, item.hp) &&
           readInt(5, item.region) && readInt(6, item.reward) && readFloat(7, item.vision_angle) &&
           readFloat(8, item.vision_range) && readFloat(11, item.longRangeAttTime) && readFloat(12, item.throwTime) &&
           readFloat(13, item.explodeTime) && readInt(14, item.attackSpeed) && readFloat(15, item.moveSpeed) &&
           ReadFloat(cells, row, 17, item.ai17AtkTime1) && ReadFloat(cells, row, 18, item.ai17AtkTime2) &&
           ReadFloat(cells, row, 19, item.ai17AtkTime3) && ReadInt(cells, row, 20, item.moveNumAll) &&
           ReadInt(cells, row, 21, item.ai17BombNum) && ReadInt(cells, row, 22, item.ai17AtkTime3Num);
}

// Clears the old records first. A failing row returns at once and leaves the levels read before it
// in `infos`, so the contents count as complete only after true.
bool EnemyPropConfig::ReSet(const Row& /*headContents*/, const Rows& data) {
    index = 0;
    infos.clear();
    for (std::size_t r = 0; r < data.size(); ++r) {
        const Row& cells = data[r];
        const int row = static_cast<int>(r);
        if (IsPresent(cells, kLv)) {
            EnemyPropInfo info;
            info.lv = cells[kLv];
            EnemyPropItem item;
            if (!ReadInt(cells, row, kGroundType, info.groundTpye) ||
                !ReadInt(cells, row, kGroundColor, info.groundColor) || !ReadInt(cells, row, kAllTime, info.allTime) ||
                !ReadItem(cells, row, false, item))
                return false;
            info.nemyPropItemList.push_back(item);
            infos.push_back(std::move(info));
            // Raised only after the push, so `index` equals the size of `infos` and index - 1 is
            // the level that continuation rows extend.
            ++index;
            continue;
        }
        // Without this check, index - 1 below would address an element before the start of the
        // list.
        if (index == 0) return Fail(row, static_cast<int>(kLv), "a continuation row comes before any level key");
        EnemyPropItem item;
        if (!ReadItem(cells, row, true, item)) return false;
        // Rows with the keys "1", empty, "2" give two levels, the first with two kinds and the
        // second with one.
        infos[static_cast<std::size_t>(index) - 1].nemyPropItemList.push_back(item);
    }
    return true;
}

const EnemyPropInfo* EnemyPropConfig::GetInfo(std::string_view _lv) const {
    return game::FindFirst(infos, [&](const EnemyPropInfo& info) { return info.lv == _lv; });
}

// The import fills neither sceneId nor level, so imported records hold 0 in both.
const EnemyPropInfo* EnemyPropConfig::GetInfo(std::int32_t sceneId, std::int32_t level) const {
    return game::FindFirst(infos,
                           [&](const EnemyPropInfo& info) { return info.sceneId == sceneId && info.level == level; });
}
