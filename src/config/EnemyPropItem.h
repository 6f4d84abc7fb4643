// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The stats of one enemy kind in one level; the level controller copies them into every
// enemy of that kind it places. Plain data; the defaults are those of a new record.
class EnemyPropItem {
public:
    std::int32_t enemyID = 0;
    std::int32_t enemyType = 0;
    std::int32_t atk = 0;
    float hp = 0.0f;
    std::int32_t region = 0;
    std::int32_t reward = 0;
    float vision_angle = 35.0f;
    float vision_range = 1.2f;
    float longRangeAttTime = 0.0f;
    float throwTime = 0.0f;
    float explodeTime = 0.0f;
    std::int32_t attackSpeed = 60;
    float moveSpeed = 1.5f;
    float ai17AtkTime1 = 0.0f;
    float ai17AtkTime2 = 0.0f;
    float ai17AtkTime3 = 0.0f;
    std::int32_t moveNumAll = 0;
    std::int32_t ai17BombNum = 0;
    std::int32_t ai17AtkTime3Num = 0;
};
