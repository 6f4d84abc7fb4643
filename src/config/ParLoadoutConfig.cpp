// SPDX-License-Identifier: MIT
#include "config/ParLoadoutConfig.h"

#include <array>
#include <string_view>

namespace game {

namespace {

// Columns are found by their header names, so the table's writer may add columns (say the
// offline-income level) or leave the effect out.
constexpr std::array<std::string_view, 6> kColumns = {"level", "atkLv", "hpLv", "hero", "weapon", "effect"};

}  // namespace

bool ParLoadoutConfig::ReSet(const Row& headContents, const Rows& data) {
    infos.clear();
    std::array<int, kColumns.size()> at{};
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        at[c] = -1;
        for (std::size_t h = 0; h < headContents.size(); ++h)
            if (headContents[h] == kColumns[c] || (c == 0 && headContents[h] == "lv")) at[c] = static_cast<int>(h);
        // The effect only dresses the hero; every other column is needed.
        if (at[c] < 0 && c + 1 < kColumns.size())
            return Fail(-1, -1, "no column \"" + std::string(kColumns[c]) + "\" in the header");
    }
    for (std::size_t r = 0; r < data.size(); ++r) {
        const Row& cells = data[r];
        const int row = static_cast<int>(r);
        ParLoadoutInfo info;
        std::int32_t* fields[] = {&info.level, &info.atkLv, &info.hpLv, &info.hero, &info.weapon, &info.effect};
        for (std::size_t c = 0; c < kColumns.size(); ++c)
            if (at[c] >= 0 && !ReadInt(cells, row, static_cast<std::size_t>(at[c]), *fields[c])) return false;
        // A step that goes back would make a level read the wrong row.
        if (!infos.empty() && info.level <= infos.back().level)
            return Fail(
                row, at[0],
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

}  // namespace game
