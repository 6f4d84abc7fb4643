// SPDX-License-Identifier: MIT
#include "config/ConfigManager.h"

#include <string>
#include <vector>

#include "config/ConfigAssets.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"

void ConfigManager::Bind(game::ConfigAssets& assets) {
    if (!SignInConfig) SignInConfig = &assets.signInConfig;
    if (!SkinConfig) SkinConfig = &assets.skinConfig;
    if (!skillConfig) skillConfig = &assets.skillConfig;
    if (!skillDetailedConfig) skillDetailedConfig = &assets.skillDetailedConfig;
    if (!tailConfig) tailConfig = &assets.tailConfig;
    if (!weaponConfig) weaponConfig = &assets.weaponConfig;
    if (!levelInfoConfig) levelInfoConfig = &assets.levelInfoConfig;
}

void ConfigManager::Awake() {
    game::ConfigAssets& shared = game::ConfigAssets::Shared();
    if (!shared.loaded()) {
        std::vector<std::string> errors;
        if (!shared.Load(engine::Paths::assets(), errors)) {
            for (const std::string& line : errors) engine::LogError(line);
        }
    }
    Bind(shared);
}
