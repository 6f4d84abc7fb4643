// SPDX-License-Identifier: MIT
#include "services/AdPlacement.h"

#include <array>

#include "platform/log/Log.h"
#include "platform/prefs/Settings.h"

namespace game {

namespace {
// Turns a placement into its settings key and looks up the ad id under it. The enum value indexes
// both the keys and the warning flags, so this order must match AdPlacement.
constexpr std::array<std::string_view, 7> kKeys = {"hero",     "weapon", "effect", "rewardMultiplier",
                                                   "bonusBar", "revive", "video"};
}

std::string_view PlacementKey(AdPlacement placement) { return kKeys.at(static_cast<size_t>(placement)); }

std::string PlacementId(AdPlacement placement) {
    const std::string key = "sdk.placement." + std::string(PlacementKey(placement));
    std::string id = engine::Settings::Get().GetString(key);
    // Static, so a repeated lookup of an unset id returns empty without logging again.
    static std::array<bool, kKeys.size()> warned{};
    if (id.empty() && !warned[static_cast<size_t>(placement)]) {
        warned[static_cast<size_t>(placement)] = true;
        engine::LogWarning("No ad placement is set for " + key);
    }
    return id;
}

}  // namespace game
