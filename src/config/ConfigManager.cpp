// SPDX-License-Identifier: MIT
#include "config/ConfigManager.h"

#include "config/ConfigAssets.h"

void ConfigManager::Bind(game::ConfigAssets& assets) {
    if (!SignInConfig) SignInConfig = &assets.signInConfig;
    if (!SkinConfig) SkinConfig = &assets.skinConfig;
    if (!skillConfig) skillConfig = &assets.skillConfig;
    if (!skillDetailedConfig) skillDetailedConfig = &assets.skillDetailedConfig;
    if (!tailConfig) tailConfig = &assets.tailConfig;
    if (!weaponConfig) weaponConfig = &assets.weaponConfig;
    if (!levelInfoConfig) levelInfoConfig = &assets.levelInfoConfig;
}

void ConfigManager::Awake() { Bind(game::ConfigAssets::SharedLoaded()); }
