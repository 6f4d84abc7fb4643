// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// Descriptive records of the SDKs a build carries (names, app ids, ad units). No logic reads
// them; they stay beside SDKControl so a build's description has a place.
struct BaseSDKConfig {
    std::string name;
    std::string appId;
    std::string appKey;
    bool enable = false;
    std::string className;
    std::string version;
    std::string dependency;
};

struct AdInfo {
    std::string type;
    std::string id;
};

struct AdConfig : BaseSDKConfig {
    std::vector<AdInfo> adInfos;
};

struct StatisticConfig : BaseSDKConfig {};

struct SDKSetting {
    SDKSetting() : engine("swipeblade-engine") {}
    std::string engine;
    bool isAutoLogin = false;
    std::vector<AdConfig> adConfigs;
    std::vector<StatisticConfig> statisticConfigs;
};
