// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

namespace game {

// The lookups of the tables: the first record in row order that matches, or null. The
// tables are small, so each call scans; nothing is indexed.
template <class Info, class Pred>
const Info* FindFirst(const std::vector<Info>& infos, Pred&& matches) {
    for (const Info& info : infos) {
        if (matches(info)) return &info;
    }
    return nullptr;
}

template <class Info, class Key>
const Info* FindById(const std::vector<Info>& infos, const Key& id) {
    return FindFirst(infos, [&](const Info& info) { return info.id == id; });
}

}  // namespace game
