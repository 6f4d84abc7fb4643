// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

// The attack and health labels that float above an enemy: the attack number, the health
// as up to three icons or as a number. Plain record set on the enemy's template; lives
// with the enemy.
class AiAtkHPInfo {
public:
    engine::TextLabel* atkText = nullptr;
    engine::TextLabel* hpText = nullptr;
    std::vector<engine::GameObject*> showHpType;  // 0 the icons, 1 the number
    std::vector<engine::GameObject*> hpIconList;
};
