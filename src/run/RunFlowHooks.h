// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "config/EnemyPropItem.h"
#include "core/Enums.h"
#include "enemies/AiEnemyItemInfo.h"

namespace engine {
class GameObject;
}

class RunCountDown;
class StepsCountDown;

namespace game {

// The seams through which the level controller and the limit counters reach the run HUD,
// the level banner, the ad bridge and the enemy controller while those are written
// elsewhere. The game scene's assembly fills what exists; an unset hook does nothing and
// reads as the neutral value noted beside it. One per process; tests set and Reset() it.
struct RunFlowHooks {
    // RunDlg
    std::function<bool()> runHudActive;               // RunDlg.instance exists and is active; false
    std::function<void()> startCombo;                 // RunDlg.StartCombo()
    std::function<void(bool)> showRedWarning;         // RunDlg.ShowRedWarning(show)
    std::function<RunCountDown*()> runCountDown;      // RunDlg.runCountDown; null
    std::function<StepsCountDown*()> stepsCountDown;  // RunDlg.stepsCountDown; null
    std::function<void()> refreshNowLv;               // RunDlg.RefreshNowLv()
    std::function<void()> runDlgInit;                 // RunDlg.Init()
    std::function<void()> runDlgStartGame;            // RunDlg.StartGame()
    std::function<void()> clearLvMoney;               // RunDlg.lvMoneyNum = 0
    std::function<void()> hideBossTip;                // RunDlg.bossTipAnim hidden
    std::function<void()> releaseButtons;             // RunDlg.preventBtnBool = false
    // TopLevelsDlg (shown by the level controller through UIManager first)
    std::function<void(bool)> topLevelsInit;                 // TopLevelsDlg.Init(b)
    std::function<void(float, float, bool)> topLevelsAlpha;  // TopLevelsDlg.Alpha(a, s, show)
    // Plays "TopLevelsDlgIn" and calls back when it has finished (at once when unset).
    std::function<void(std::function<void()>)> topLevelsPlayIn;
    // SDKControl
    std::function<void(int, SDKs::LevelStatus)> doStatisticsLevel;  // DoStatisticsLevel(level, status)
    std::function<bool()> videoAdPlaying;                           // videoAdPlayingBool; false
    // An enemy object from the pool without an AIEnemy (a stand-in template): the
    // placeholder's record, the table entry, the enemy's index under the placeholders.
    std::function<void(engine::GameObject&, const AiEnemyItemInfo&, const EnemyPropItem&, int)> initEnemy;

    static RunFlowHooks& instance();
    static void Reset();
};

}  // namespace game
