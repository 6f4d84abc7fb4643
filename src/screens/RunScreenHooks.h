// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Enums.h"

namespace game {

// The seams through which the run HUD and the run's dialogs (banner, ready, result, revive,
// pause) reach the hero, the level controller, the limit counters, the pools, the hero
// preview, the home screen and the ad bridge while those are written elsewhere. The game
// scene's assembly fills them once; an unset hook does nothing and reads as the neutral
// value noted beside it. One per process; tests set and Reset() it freely.
struct RunScreenHooks {
    // Flags and values of PlayerControl, by name; the hook returns a pointer to the
    // field, or null when there is no hero (reads as false / 0, writes are dropped).
    enum class HeroFlag { gameStart, gameOver, dieBool, gameResult, stopBool, REWARD_UP };
    enum class HeroValue { bloodVolume, attackNum, ATK_UP, skill_1, DAMAGE_REDUCE, skill_3, skill_5, skill_6, skill_7 };
    std::function<bool*(HeroFlag)> heroFlag;
    std::function<float*(HeroValue)> heroValue;
    std::function<void(bool)> heroInit;              // PlayerControl.Init(_ATK_HIKE)
    std::function<void()> heroRecovery;              // PlayerControl.Recovery()
    std::function<void()> heroBeReborn;              // PlayerControl.BeReborn()
    std::function<void()> heroTestGameOver;          // PlayerControl.TestGameOver()
    std::function<void()> heroShowPlayerObj;         // PlayerControl.ShowPlayerObj()
    std::function<void(float)> uiPlayerCameraDepth;  // PlayerControl.UiPlayerCameraDepth(depth)
    std::function<void(bool)> showUiPlayerCamera;    // PlayerControl.uiPlayerCamera SetActive
    std::function<void(bool)> showTeachCamera;       // PlayerControl.teachCamera SetActive
    std::function<void()> clearOtherHp;              // otherHp = otherHpMax = 0, shield bar hidden
    // PlayerControl.mCameraMove(action, CameraState.End); unset runs the action at once.
    std::function<void(std::function<void()>)> cameraMove;

    // ScenesInfo and DatasInfo
    std::function<Enums::GameType()> gameType;        // ScenesInfo.gameType; time
    std::function<int()> steps;                       // ScenesInfo.steps; 0
    std::function<int()> allTime;                     // ScenesInfo.allTime; 0
    std::function<int()> allLv;                       // ScenesInfo.allLv; scenesLevelAll of the scene
    std::function<int()> themeIndex;                  // ScenesInfo.themeIndex; 0
    std::function<int()> scenesId;                    // ScenesInfo.scenesId; themeIndex
    std::function<std::vector<int>()> aIEnemyIdList;  // ScenesInfo.aIEnemyIdList; empty
    std::function<void()> clearRunTotals;             // ScenesInfo.killNum = totaldamage = 0
    std::function<bool()> skillChoose;                // DatasInfo.skillChoose; false
    std::function<float()> rewardStep;                // DatasInfo.rewardNum; 10

    // The limit counters of the HUD (RunDlg.runCountDown, RunDlg.stepsCountDown), which
    // serve each of these while its hook is unset.
    std::function<void(bool)> runCountDownInit;                    // RunCountDown.Init(_show)
    std::function<void(bool)> setRunGoTime;                        // RunCountDown.goTimeBool =
    std::function<void(const std::string&)> runCountDownPlayAnim;  // RunCountDown.PlayAnim(name)
    std::function<void(bool, bool)> stepsCountDownInit;            // StepsCountDown.Init(a, b)

    // The skill choice of the HUD (Part of the run's skill picking, written elsewhere).
    std::function<void()> randomItem;  // RunDlg.RandomItem()

    // Pools
    std::function<void(bool)> setAiMoveBool;  // EnemyPool.aiMoveBool =
    std::function<void()> restoreAllBullets;  // AiBulletPool.RestoreAll()

    // The hero preview (RewardPlayer) and the home screen (MainLayer).
    std::function<void(int)> previewShowType;       // RewardPlayer.ShowType(panel)
    std::function<void(int, bool)> previewInit;     // RewardPlayer.Init(id, show)
    std::function<void(int)> previewShowWeapon;     // RewardPlayer.ShowWeapon(i)
    std::function<void(int)> previewShowTrialList;  // RewardPlayer.ShowTrialList(i)
    std::function<void()> previewPlayAnim;          // RewardPlayer.PlayAnim()
    std::function<void()> heroItemInit;             // MainLayer.HeroItemInit() when it exists

    // SDKControl, which serves each of these while its hook is unset (see the shorthands
    // below). Rewarded videos by placement; the callback gets true when watched.
    enum class Video { FillBar, CollectReward, Revive, FreeUpgrade, HeroTry, WeaponTry, SignIn, ExtraSkill };
    std::function<void(Video, std::function<void(bool)>)> showVideoAd;
    std::function<void(AdType)> showAd;  // ShowAd(type, no callback)
    std::function<void(int, SDKs::LevelStatus)> doStatisticsLevel;
    std::function<void(const std::string& id, const std::string& name, const std::string& json)> doStatisticsEvent;
    std::function<bool()> videoAdPlaying;  // SDKControl.videoAdPlayingBool; false
    std::function<bool*()> showInieBool;   // SDKControl.showInieBool; null

    // Sounds go to SoundManager unless this is set (tests listen here).
    std::function<void(Enums::SoundId)> playSound;

    static RunScreenHooks& instance();
    static void Reset();

    // Shorthands that apply the neutral values above.
    static bool Flag(HeroFlag flag);
    static void SetFlag(HeroFlag flag, bool value);
    static float Value(HeroValue value);
    static Enums::GameType GameType();
    static void PlaySound(Enums::SoundId id);
    // The ad bridge: the hook when set, else SDKControl when it exists, else nothing (an
    // unanswered video counts as not watched only if the bridge says so).
    static void ShowVideoAd(Video placement, std::function<void(bool)> done);
    static bool VideoAdPlaying();
    static void ShowAd(AdType type);
    static void StatisticsEvent(const std::string& id, const std::string& name, const std::string& json);
    static void StatisticsLevel(int level, SDKs::LevelStatus status);
    static bool* ShowInieBool();
    static void RunCountDownInit(bool show);
    static void SetRunGoTime(bool go);
    static void RunCountDownPlayAnim(const std::string& name);
    static void StepsCountDownInit(bool goTime, bool revive);
    template <class Fn, class... Args>
    static void Call(const Fn& fn, Args&&... args) {
        if (fn) fn(std::forward<Args>(args)...);
    }
};

// Fills every unset hook above from the hero, the level controller, the tuning record and
// the pools of the game scene. Call it once while the game scene is built.
void BindRunScreenHooks();

}  // namespace game
