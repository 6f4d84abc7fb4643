// SPDX-License-Identifier: MIT
#include "ui/IconSprites.h"

#include "config/ConfigAssets.h"
#include "config/ConfigManager.h"
#include "config/SkinConfig.h"
#include "config/WeaponConfig.h"
#include "ui/UIManager.h"

namespace game {

namespace {

template <class Info>
std::vector<std::string> ById(const std::vector<Info>& infos, std::string (*name)(std::int32_t)) {
    std::vector<std::string> list(infos.size());
    for (const Info& info : infos) {
        if (info.id >= 0 && static_cast<std::size_t>(info.id) < list.size()) list[info.id] = name(info.id);
    }
    return list;
}

}  // namespace

std::string IconSprites::HeroSprite(std::int32_t id) { return "hero_" + std::to_string(id); }
std::string IconSprites::WeaponSprite(std::int32_t id) { return "weapon_" + std::to_string(id); }

std::vector<std::string> IconSprites::HeroList(const SkinConfig& heroes) { return ById(heroes.infos, &HeroSprite); }

std::vector<std::string> IconSprites::WeaponList(const WeaponConfig& weapons) {
    return ById(weapons.infos, &WeaponSprite);
}

void IconSprites::Fill(UIManager& ui) {
    // The shared set is not read from here: whoever starts the game reads it first, and a
    // manager made without tables (tests) just keeps empty lists.
    const ConfigManager* config = ConfigManager::instance();
    const ConfigAssets& shared = ConfigAssets::Shared();
    const SkinConfig& heroes = config && config->SkinConfig ? *config->SkinConfig : shared.skinConfig;
    const WeaponConfig& weapons = config && config->weaponConfig ? *config->weaponConfig : shared.weaponConfig;
    if (ui.heroList.empty()) ui.heroList = HeroList(heroes);
    if (ui.weaponIcon.empty()) ui.weaponIcon = WeaponList(weapons);
}

}  // namespace game
