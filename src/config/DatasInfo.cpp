// SPDX-License-Identifier: MIT
#include "config/DatasInfo.h"

#include <cmath>
#include <limits>
#include <string>

#include "config/SignInCalendar.h"
#include "core/AppData.h"

// Supplies the tuning values where a scene has no record, and does the upgrade arithmetic. Current
// falls back to one shared default object, UpgradeValue passes its product through TruncUpgrade,
// and TimeInfo hands the save record and today's key to SignInCalendar.
void DatasInfo::OnEnable() { layerMask = kRayLayers; }

const DatasInfo& DatasInfo::Current() {
    if (const DatasInfo* scene = instance()) return *scene;
    struct Defaults : DatasInfo {
        Defaults() { layerMask = kRayLayers; }
    };
    // Built on the first call that finds no scene record, then shared by later ones.
    static const Defaults defaults;
    return defaults;
}

int DatasInfo::TruncUpgrade(float value) {
    // Half the int range becomes 2^30 as a float and converts back exactly; the full maximum would
    // round up to 2^31, which an int cannot hold.
    constexpr float kMax = static_cast<float>(std::numeric_limits<int>::max() / 2);
    if (!std::isfinite(value)) return 0;
    if (value > kMax) return static_cast<int>(kMax);
    if (value < -kMax) return static_cast<int>(-kMax);
    return static_cast<int>(value);
}

int DatasInfo::UpgradeValue(float add, int basic, int lv) {
    // With add 0.2, basic 25 and lv 3 this is (0.6 + 1) * 25 = 40; level 0 gives basic itself.
    return TruncUpgrade((add * static_cast<float>(lv) + 1.0f) * static_cast<float>(basic));
}

std::string DatasInfo::DayKey(int year, int month, int day) { return game::SignInCalendar::DayKey(year, month, day); }

void DatasInfo::TimeInfo(bool /*dayBool*/) {
    game::SignInCalendar::RollDay(AppData::instance(), game::SignInCalendar::TodayKey());
}
