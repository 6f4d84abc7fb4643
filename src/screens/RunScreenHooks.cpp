// SPDX-License-Identifier: MIT
#include "screens/RunScreenHooks.h"

#include "audio/SoundManager.h"
#include "platform/json/JsonReader.h"
#include "platform/log/Log.h"
#include "services/SDKControl.h"

namespace game {

// Routes sounds, ads and statistics either to a hook or to the live service. Each function looks
// at its hook first, and a hook that is set replaces the service completely. With neither present,
// actions do nothing and queries return false or null. All hooks live in this one static object.
RunScreenHooks& RunScreenHooks::instance() {
    static RunScreenHooks hooks;
    return hooks;
}

// Assigns over the existing object, so references to it stay valid while every hook is emptied,
// including the one BindRunScreenHooks filled.
void RunScreenHooks::Reset() { instance() = RunScreenHooks{}; }

void RunScreenHooks::PlaySound(Enums::SoundId id) {
    if (instance().playSound) {
        instance().playSound(id);
    } else if (SoundManager* sound = SoundManager::instance()) {
        sound->Play(id);
    }
}

// With neither a hook nor an SDKControl, `done` is dropped uncalled, so callers must not count on
// an answer.
void RunScreenHooks::ShowVideoAd(Video placement, std::function<void(bool)> done) {
    if (instance().showVideoAd) {
        instance().showVideoAd(placement, std::move(done));
        return;
    }
    SDKControl* sdk = SDKControl::sInstance();
    if (!sdk) return;
    // Revive is the starting value, so a placement not matched below is shown as a revive video.
    AdPlacement id = AdPlacement::Revive;
    if (placement == Video::FillBar) id = AdPlacement::BonusBar;
    if (placement == Video::CollectReward) id = AdPlacement::RewardMultiplier;
    if (placement == Video::FreeUpgrade) id = AdPlacement::Effect;
    if (placement == Video::HeroTry) id = AdPlacement::Hero;
    if (placement == Video::WeaponTry) id = AdPlacement::Weapon;
    if (placement == Video::SignIn || placement == Video::ExtraSkill) id = AdPlacement::Video;
    sdk->ShowVideoAd(id, std::move(done));
}

bool RunScreenHooks::VideoAdPlaying() {
    if (instance().videoAdPlaying) return instance().videoAdPlaying();
    const SDKControl* sdk = SDKControl::sInstance();
    return sdk && sdk->videoAdPlayingBool;
}

void RunScreenHooks::ShowAd(AdType type) {
    if (instance().showAd) {
        instance().showAd(type);
    } else if (SDKControl* sdk = SDKControl::sInstance()) {
        sdk->ShowAd(type, {});
    }
}

void RunScreenHooks::StatisticsEvent(const std::string& id, const std::string& name, const std::string& json) {
    if (instance().doStatisticsEvent) {
        instance().doStatisticsEvent(id, name, json);
        return;
    }
    SDKControl* sdk = SDKControl::sInstance();
    if (!sdk) return;
    // Only the SDK path parses; the hook receives the raw string. Text that does not parse is
    // logged and the event dropped.
    nlohmann::ordered_json value = engine::ParseOrderedJson(json);
    if (value.is_discarded()) {
        engine::LogError("statistics value is not JSON: " + json);
        return;
    }
    sdk->DoStatisticsEvent(id, name, value);
}

void RunScreenHooks::StatisticsLevel(int level, SDKs::LevelStatus status) {
    if (instance().doStatisticsLevel) {
        instance().doStatisticsLevel(level, status);
    } else if (SDKControl* sdk = SDKControl::sInstance()) {
        sdk->DoStatisticsLevel(level, status);
    }
}

bool* RunScreenHooks::ShowInieBool() {
    if (instance().showInieBool) return instance().showInieBool();
    SDKControl* sdk = SDKControl::sInstance();
    // Points at the live flag, so the caller can change it as well as read it.
    return sdk ? &sdk->showInieBool : nullptr;
}

}  // namespace game
