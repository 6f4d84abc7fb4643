// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class EffectItem;
class HeroItem;
class WeaponItem;

// The three item lists of the home screen and their tabs: panels in the order hero, weapon,
// effect; tab backgrounds (0 selected, 1 not); item backgrounds (0 equipped, 1 not). A
// plain record owned by the home layer.
class HeroEffectInfo {
public:
    std::vector<HeroItem*> heroItemList;
    std::vector<engine::GameObject*> heroEffectList;
    std::vector<EffectItem*> effectItemList;
    engine::Image* heroBtn = nullptr;
    engine::Image* tailBtn = nullptr;
    std::vector<std::string> btnBg1{"btn_yellow", "btn_grey"};
    std::vector<std::string> btnBg2{"card_selected", "card"};
    engine::Image* weaponBtn = nullptr;
    std::vector<WeaponItem*> weaponItemList;
};
