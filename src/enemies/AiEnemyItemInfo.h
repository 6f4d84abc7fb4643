// SPDX-License-Identifier: MIT
#pragma once

#include "core/Enums.h"

// The kind of an enemy or prop placed in a level: the marker holds one and hands it to the
// piece the level controller takes from the pool. Plain data, lives as long as its holder.
class AiEnemyItemInfo {
public:
    Enums::AiEnemyId aiEnemyId = Enums::AiEnemyId::aiEnemy0;
};
