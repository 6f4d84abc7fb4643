// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SkinConfig;
class UIManager;
class WeaponConfig;

namespace game {

// Names of the hero portraits and weapon icons in the interface atlas ("hero_3",
// "weapon_5", drawn by the atlas tool), and the UI manager's lists of them by id. Stateless.
class IconSprites {
public:
    static std::string HeroSprite(std::int32_t id);
    static std::string WeaponSprite(std::int32_t id);

    // One entry per table row, at the row's id; a row whose id lies outside 0 … rows − 1
    // leaves its place empty (the table check reports such ids).
    static std::vector<std::string> HeroList(const SkinConfig& heroes);
    static std::vector<std::string> WeaponList(const WeaponConfig& weapons);

    // Fills the manager's `heroList` and `weaponIcon` when the scene left them empty, from
    // the config manager's tables or else the shared tables as far as they are read.
    static void Fill(UIManager& ui);
};

}  // namespace game
