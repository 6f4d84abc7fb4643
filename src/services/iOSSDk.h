// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "core/Enums.h"

// The bridge of the other phone platform: every operation is empty and nothing creates it;
// it keeps the calls in one place should that platform get an SDK.
class iOSSDk {
public:
    void LoadAd() {}
    void DoStatisticsEvent(const std::string& /*id*/, const std::string& /*name*/, const std::string& /*value*/) {}
    void DoStatisticsLevel(int /*level*/, SDKs::LevelStatus /*status*/) {}
    void HideAd() {}
    void ShowAd(AdType /*adType*/, const std::string& /*adId*/) {}
    void ShowToast(const std::string& /*msg*/, float /*time*/) {}
    void DoVibration() {}
    void DoShare() {}
};
