// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The widgets of one attack or health display (home screen and run HUD): entry 0 of
// `atkHpobjList` holds the icons, entry 1 the number; up to four icons; the "x" number
// text; the lock and tip objects of the home screen. A plain record owned by its screen.
class ResultAtkHPInfo {
public:
    std::vector<engine::GameObject*> atkHpobjList;
    std::vector<engine::GameObject*> atkHpFourList;
    engine::Text* atkHpMoreText = nullptr;
    engine::GameObject* atkHpLock = nullptr;
    engine::GameObject* atkHpTip = nullptr;
};
