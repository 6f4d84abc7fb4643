// SPDX-License-Identifier: MIT
#include "services/SDKControl.h"

#include <algorithm>
#include <cctype>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "services/AndroidSDK.h"

SDKControl* SDKControl::Instance() {
    if (SDKControl* existing = sInstance_.Get()) return existing;
    engine::GameObject& object = engine::GameObject::Create("SDKControl");
    object.world().DontDestroyOnLoad(object);
    object.AddComponent<SDKControl>();
    return sInstance_.Get();
}

void SDKControl::OnAttached() {
    // The creation step: in OnAttached so the instance and its bridge exist as soon as the
    // component is added, before any Awake of the frame asks for a video.
    videoAdPlayingBool = false;
    if (!sInstance_) sInstance_ = engine::Ref<SDKControl>(this);
    baseSDK = std::make_unique<AndroidSDK>(world());
    engine::Behaviour::OnAttached();
}

void SDKControl::ShowVideoAd(const std::string& placementId, VideoCallback callBack) {
    adCallBack = std::move(callBack);
    engine::LogInfo("ShowVideoAd:" + placementId);
    if (!baseSDK) return;
    // Only a bridge that reached the native SDK will ever report; without one the run must
    // not wait for a video that never comes.
    videoAdPlayingBool = baseSDK->available();
    baseSDK->ShowAd(AdType::VIDEO, placementId);
}

void SDKControl::ShowVideoAd(game::AdPlacement placement, VideoCallback callBack) {
    ShowVideoAd(game::PlacementId(placement), std::move(callBack));
}

void SDKControl::OnAdCallBack(const std::string& isSuccess) {
    engine::LogInfo("OnAdCallBack:" + isSuccess);
    std::string upper = isSuccess;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    videoAdPlayingBool = false;
    // Cleared before the call, so a callback that asks for the next video keeps its own.
    VideoCallback callback = std::move(adCallBack);
    adCallBack = nullptr;
    if (callback) callback(upper == "TRUE");
}

void SDKControl::ShowToast(const std::string& msg, float time) {
    if (baseSDK) baseSDK->ShowToast(msg, time);
}

void SDKControl::ShowAd(AdType type, VideoCallback callBack, game::AdPlacement placement) {
    if (type == AdType::VIDEO) {
        ShowVideoAd(placement, std::move(callBack));
        return;
    }
    // Nothing shows interstitials or banners yet; the line keeps the request visible.
    engine::LogInfo("ShowAd:" + std::string(game::EnumName(type)));
}

void SDKControl::DoStatisticsEvent(const std::string& id, const std::string& name,
                                   const nlohmann::ordered_json& value) {
    if (statisticsListener) statisticsListener(game::StatisticsEvent{id, name, value});
}

void SDKControl::DoStatisticsLevel(int level, SDKs::LevelStatus status) {
    if (levelListener) levelListener(level, status);
}

bool SDKControl::OnMessage(std::string_view method, const std::string& text) {
    if (method != "OnAdCallBack") return false;
    OnAdCallBack(text);
    return true;
}
