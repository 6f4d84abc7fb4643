// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "core/MonoSingleton.h"

// The game scene's record of tuning values that the hero, the enemies, the upgrades, the
// offline income and the reward bar read. Values are the construction defaults unless the
// scene overrides them. One per game scene, reached through instance().
class DatasInfo : public MonoSingleton<DatasInfo> {
public:
    // Every layer except 9, 10, 18, 19, 20 and 21: what slide and sight rays hit.
    static constexpr int kRayLayers = static_cast<int>(0xFFC3F9FFu);

    int layerMask = 256;  // becomes kRayLayers whenever the object is enabled
    std::vector<glm::vec4> colorList{glm::vec4(1.0f, 0.25f, 0.2f, 1.0f), glm::vec4(0.3f, 1.0f, 0.35f, 1.0f)};
    std::vector<glm::vec4> textColoList{glm::vec4(1.0f), glm::vec4(1.0f, 0.85f, 0.2f, 1.0f)};
    int basicAtk = 25;
    float addAtkNum = 0.2f;
    int basicHp = 50;
    float addHpNum = 0.5f;
    int basicOffLine = 50;
    float addOffLineNum = 0.18f;
    std::uint64_t offLineTimeReward = 600;
    bool skillChoose = true;
    float time = 0.7f;
    float g = -30.0f;
    float hitAndFlySpeed = 10.0f;
    float basicUp = 1.45f;
    int reviveSteps = 5;
    float rewardNum = 10.0f;
    // Money a won level pays on its result screen: winReward, and winRewardStep more for
    // every level before it, so income keeps pace with the upgrade prices.
    int winReward = 40;
    int winRewardStep = 10;
    int WinReward(int lvId) const { return winReward + winRewardStep * std::max(0, lvId - 1); }

    // The scene's record, or, where the scene has none, one of the construction defaults
    // with the ray layers an enabled record takes.
    static const DatasInfo& Current();

    // An upgrade's value at level `lv`: trunc((add * lv + 1) * basic), read by the home
    // screen's upgrade panel and by the par loadout of a level started directly.
    static int UpgradeValue(float add, int basic, int lv);
    // Truncation toward zero that keeps a huge level from overflowing the int.
    static int TruncUpgrade(float value);

    // Rolls the sign-in calendar on to today (`dayBool` is not read).
    void TimeInfo(bool dayBool);
    // A day's key, "YYYYMMDD" (see game::SignInCalendar).
    static std::string DayKey(int year, int month, int day);

protected:
    void OnEnable() override;
};
