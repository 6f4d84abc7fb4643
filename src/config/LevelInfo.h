// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// The limits of one level, keyed by its global number as decimal text ("1" … "240") or by a
// tutorial key ("Lv_Test1" … "Lv_Test3"). A level with `allTime` above 0 is timed, otherwise
// it counts moves. Plain data, owned by LevelInfoConfig.
class LevelInfo {
public:
    std::string id;
    std::int32_t allTime = 0;
    std::int32_t steps = 0;
    std::int32_t sceneId = 0;  // not imported
    std::int32_t level = 0;    // not imported
};
