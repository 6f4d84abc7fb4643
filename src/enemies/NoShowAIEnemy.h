// SPDX-License-Identifier: MIT
#pragma once

#include "enemies/AiEnemyItemInfo.h"
#include "platform/scene/Component.h"

// Marks where a level places an enemy (`moveBool` set) or a breakable prop (`moveBool`
// clear) of the kind in `aiEnemyItemInfo`. Never drawn; lives with the layout.
class NoShowAIEnemy final : public engine::Component {
public:
    AiEnemyItemInfo aiEnemyItemInfo;
    bool moveBool = true;
};
