// SPDX-License-Identifier: MIT
#include "run/DatasInfo.h"

#include <chrono>
#include <string>

#include "core/AppData.h"
#include "core/LocalTime.h"

void DatasInfo::OnEnable() { layerMask = kRayLayers; }

std::string DatasInfo::DayKey(int year, int month, int day) {
    return std::to_string(year) + std::to_string(month) + std::to_string(day);
}

void DatasInfo::TimeInfo(bool /*dayBool*/) {
    AppData& data = AppData::instance();
    const auto days0 = std::chrono::floor<std::chrono::days>(game::LocalTime::Now());
    const std::chrono::year_month_day ymd{days0};
    const std::string today = DayKey(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                                     static_cast<int>(static_cast<unsigned>(ymd.day())));
    const int days = static_cast<int>(data.dayHaveOk.size());
    const bool claimed = data.yesDay >= 0 && data.yesDay < days && data.dayHaveOk[static_cast<size_t>(data.yesDay)];
    if (data.myTime != today && claimed) {
        data.yesDayAll += 1;
        data.yesDay += 1;
        if (data.yesDay >= days) {
            data.maxBool = true;
            data.yesDay = 0;
            for (size_t i = 0; i < data.dayHaveOk.size(); ++i) data.dayHaveOk[i] = false;
        }
    }
    data.myTime = today;
    data.first = true;
}
