// SPDX-License-Identifier: MIT
#include "run/DatasInfo.h"

#include <string>

#include "config/SignInCalendar.h"
#include "core/AppData.h"

// Sets the ray mask on enable and passes day keys and the daily roll of the AppData instance to
// game::SignInCalendar.
void DatasInfo::OnEnable() { layerMask = kRayLayers; }

std::string DatasInfo::DayKey(int year, int month, int day) { return game::SignInCalendar::DayKey(year, month, day); }

void DatasInfo::TimeInfo(bool /*dayBool*/) {
    game::SignInCalendar::RollDay(AppData::instance(), game::SignInCalendar::TodayKey());
}
