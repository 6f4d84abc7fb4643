// SPDX-License-Identifier: MIT
#include "config/SignInConfig.h"

#include "config/ConfigLookup.h"

// Rebuilds the sign-in records from cells 0 to 4 of the table's rows and looks them up by id. The
// first failed read ends the load with false, and the rows before it stay in `infos`.
bool SignInConfig::ReSet(const Row& /*headContents*/, const Rows& data) {
    index = 0;
    infos.clear();
    for (std::size_t r = 0; r < data.size(); ++r) {
        const Row& cells = data[r];
        const int row = static_cast<int>(r);
        SignInInfo info;
        if (!ReadInt(cells, row, 0, info.id) || !ReadInt(cells, row, 1, info.type) ||
            !ReadText(cells, row, 2, info.dayChinese) || !ReadText(cells, row, 3, info.dayEnglish) ||
            !ReadInt(cells, row, 4, info.num))
            return false;
        infos.push_back(std::move(info));
    }
    return true;
}

const SignInInfo* SignInConfig::GetInfo(std::int32_t _id) const { return game::FindById(infos, _id); }
