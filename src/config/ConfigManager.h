// SPDX-License-Identifier: MIT
#pragma once

#include "core/MonoSingleton.h"

class LevelInfoConfig;
class SignInConfig;
class SkillConfig;
class SkillDetailedConfig;
class SkinConfig;
class TailConfig;
class WeaponConfig;

namespace game {
class ConfigAssets;
}

// The game scene's access point to the tables. Its fields point at the table assets; set
// them before the object first becomes active, or leave them null and Awake takes the
// process-wide set (game::ConfigAssets::SharedLoaded(), imported from the assets folder when
// that has not happened yet). Lives as long as the game scene; the tables outlive it.
class ConfigManager : public MonoSingleton<ConfigManager> {
public:
    ::SignInConfig* SignInConfig = nullptr;
    ::SkinConfig* SkinConfig = nullptr;
    ::SkillConfig* skillConfig = nullptr;
    ::SkillDetailedConfig* skillDetailedConfig = nullptr;
    ::TailConfig* tailConfig = nullptr;
    ::WeaponConfig* weaponConfig = nullptr;
    ::LevelInfoConfig* levelInfoConfig = nullptr;

    // Points every field that is still null at the tables of `assets`.
    void Bind(game::ConfigAssets& assets);

    void Awake() override;
};
