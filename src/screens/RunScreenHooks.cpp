// SPDX-License-Identifier: MIT
#include "screens/RunScreenHooks.h"

#include "audio/SoundManager.h"
#include "platform/json/JsonReader.h"
#include "platform/log/Log.h"
#include "run/RunCountDown.h"
#include "run/RunDlg.h"
#include "run/StepsCountDown.h"
#include "services/SDKControl.h"

namespace game {

RunScreenHooks& RunScreenHooks::instance() {
    static RunScreenHooks hooks;
    return hooks;
}

void RunScreenHooks::Reset() { instance() = RunScreenHooks{}; }

bool RunScreenHooks::Flag(HeroFlag flag) {
    const auto& hook = instance().heroFlag;
    const bool* field = hook ? hook(flag) : nullptr;
    return field && *field;
}

void RunScreenHooks::SetFlag(HeroFlag flag, bool value) {
    const auto& hook = instance().heroFlag;
    if (bool* field = hook ? hook(flag) : nullptr) *field = value;
}

float RunScreenHooks::Value(HeroValue value) {
    const auto& hook = instance().heroValue;
    const float* field = hook ? hook(value) : nullptr;
    return field ? *field : 0.0f;
}

Enums::GameType RunScreenHooks::GameType() {
    const auto& hook = instance().gameType;
    return hook ? hook() : Enums::GameType::time;
}

void RunScreenHooks::PlaySound(Enums::SoundId id) {
    if (instance().playSound) {
        instance().playSound(id);
    } else if (SoundManager* sound = SoundManager::instance()) {
        sound->Play(id);
    }
}

void RunScreenHooks::ShowVideoAd(Video placement, std::function<void(bool)> done) {
    if (instance().showVideoAd) {
        instance().showVideoAd(placement, std::move(done));
        return;
    }
    SDKControl* sdk = SDKControl::sInstance();
    if (!sdk) return;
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

namespace {

RunCountDown* TimeCounter() {
    RunDlg* hud = RunDlg::instance();
    return hud ? hud->runCountDown : nullptr;
}

}  // namespace

void RunScreenHooks::RunCountDownInit(bool show) {
    if (instance().runCountDownInit) {
        instance().runCountDownInit(show);
    } else if (RunCountDown* counter = TimeCounter()) {
        counter->Init(show);
    }
}

void RunScreenHooks::SetRunGoTime(bool go) {
    if (instance().setRunGoTime) {
        instance().setRunGoTime(go);
    } else if (RunCountDown* counter = TimeCounter()) {
        counter->goTimeBool = go;
    }
}

void RunScreenHooks::RunCountDownPlayAnim(const std::string& name) {
    if (instance().runCountDownPlayAnim) {
        instance().runCountDownPlayAnim(name);
    } else if (RunCountDown* counter = TimeCounter()) {
        counter->PlayAnim(name);
    }
}

void RunScreenHooks::StepsCountDownInit(bool goTime, bool revive) {
    if (instance().stepsCountDownInit) {
        instance().stepsCountDownInit(goTime, revive);
    } else if (RunDlg* hud = RunDlg::instance(); hud && hud->stepsCountDown) {
        hud->stepsCountDown->Init(goTime, revive);
    }
}

bool* RunScreenHooks::ShowInieBool() {
    if (instance().showInieBool) return instance().showInieBool();
    SDKControl* sdk = SDKControl::sInstance();
    return sdk ? &sdk->showInieBool : nullptr;
}

}  // namespace game
