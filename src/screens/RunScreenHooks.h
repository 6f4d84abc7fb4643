// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Enums.h"

namespace game {

// The seams through which the run HUD and the run's dialogs (banner, ready, result, revive,
// pause) reach the hero preview, the home screen, the sounds and the ad bridge while those
// are written elsewhere. The game scene's assembly fills them once; an unset hook does
// nothing and reads as the neutral value noted beside it. One per process; tests set and
// Reset() it freely.
struct RunScreenHooks {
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
    static void PlaySound(Enums::SoundId id);
    // The ad bridge: the hook when set, else SDKControl when it exists, else nothing (an
    // unanswered video counts as not watched only if the bridge says so).
    static void ShowVideoAd(Video placement, std::function<void(bool)> done);
    static bool VideoAdPlaying();
    static void ShowAd(AdType type);
    static void StatisticsEvent(const std::string& id, const std::string& name, const std::string& json);
    static void StatisticsLevel(int level, SDKs::LevelStatus status);
    static bool* ShowInieBool();
    template <class Fn, class... Args>
    static void Call(const Fn& fn, Args&&... args) {
        if (fn) fn(std::forward<Args>(args)...);
    }
};

// Fills every unset hook above from the home screen of the game scene. Call it once while the game scene is built.
void BindRunScreenHooks();

}  // namespace game
