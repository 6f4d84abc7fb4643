// SPDX-License-Identifier: MIT
#include "services/AndroidSDK.h"

#include "platform/log/Log.h"
#include "platform/sdk/NativeAdSdk.h"

AndroidSDK::AndroidSDK(engine::World& world) {
    std::string error;
    sdkControlObject = engine::NativeAdSdk::Connect(world, &error);
    if (!sdkControlObject) engine::LogError("AndroidSDK Error:" + error);
}

void AndroidSDK::ShowAd(AdType /*adType*/, const std::string& adId) {
    // The native side knows only rewarded videos by placement; the type stays here.
    if (sdkControlObject) sdkControlObject->ShowAd(adId);
}

void AndroidSDK::ShowToast(const std::string& msg, float time) {
    if (sdkControlObject) sdkControlObject->ShowToast(msg, time);
}
