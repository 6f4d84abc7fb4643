// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace game {

// The rewarded-video placements of the ad account. Their ids ("b" and 13 hex digits) are
// settings of the deployment (sdk.placement.<key>), never written in code.
enum class AdPlacement {
    Hero,              // lend a hero for one run
    Weapon,            // lend a weapon for one run
    Effect,            // lend a trail effect; also the free upgrade on the home screen
    RewardMultiplier,  // result screen, multiply the reward
    BonusBar,          // result screen, fill the bonus bar
    Revive,            // revive dialog
    Video,             // rewarded requests made through ShowAd(VIDEO, ...)
};

// "hero", "weapon", "effect", "rewardMultiplier", "bonusBar", "revive", "video".
std::string_view PlacementKey(AdPlacement placement);
// The id from the settings; empty (with a warning once per placement) when it is not set.
std::string PlacementId(AdPlacement placement);

}  // namespace game
