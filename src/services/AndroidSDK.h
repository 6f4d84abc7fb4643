// SPDX-License-Identifier: MIT
#pragma once

#include "services/IBaseSDK.h"

namespace engine {
class NativeAdSdk;
class World;
}  // namespace engine

// The bridge to the maker's native SDK: on a phone the Java class
// "cn.qx.sdk.common.SDKControl" through JNI, on the desktop the stand-in overlay; both
// report videos back to the object named "SDKControl". Without a native object (the class
// is missing, or the settings switch it off) ads and toasts silently do nothing.
class AndroidSDK final : public IBaseSDK {
public:
    explicit AndroidSDK(engine::World& world);

    void ShowAd(AdType adType, const std::string& adId) override;
    void ShowToast(const std::string& msg, float time) override;
    bool available() const override { return sdkControlObject != nullptr; }

    // The native singleton ("getInstance"), or null; owned by the world.
    engine::NativeAdSdk* sdkControlObject = nullptr;
};
