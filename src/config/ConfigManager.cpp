// SPDX-License-Identifier: MIT
#include "config/ConfigManager.h"

#include "config/ConfigAssets.h"
#include "core/AppData.h"

void ConfigManager::Bind(game::ConfigAssets& assets) {
    if (!SignInConfig) SignInConfig = &assets.signInConfig;
    if (!SkinConfig) SkinConfig = &assets.skinConfig;
    if (!skillConfig) skillConfig = &assets.skillConfig;
    if (!skillDetailedConfig) skillDetailedConfig = &assets.skillDetailedConfig;
    if (!tailConfig) tailConfig = &assets.tailConfig;
    if (!weaponConfig) weaponConfig = &assets.weaponConfig;
    if (!levelInfoConfig) levelInfoConfig = &assets.levelInfoConfig;
    // The record owns one entry per row of the item tables, so every item can be owned.
    AppData::SetItemCounts({static_cast<int>(SkinConfig->infos.size()), static_cast<int>(weaponConfig->infos.size()),
                            static_cast<int>(tailConfig->infos.size())});
}

void ConfigManager::Awake() { Bind(game::ConfigAssets::SharedLoaded()); }
