// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace engine {

class World;

// The native ad and toast SDK as the game sees it: show a rewarded video by placement id
// (its outcome comes back later as the message "OnAdCallBack" to the object named
// "SDKControl": "true" when it was watched to the end, anything else otherwise) and show a
// toast. On the desktop it is the stand-in overlay (AdSdkStandIn); on Android the JNI bridge
// into the host activity's SDK class.
class NativeAdSdk {
public:
    static constexpr std::string_view kReceiver = "SDKControl";
    static constexpr std::string_view kReportMethod = "OnAdCallBack";

    virtual ~NativeAdSdk() = default;
    virtual void ShowAd(std::string_view adId) = 0;
    virtual void ShowToast(std::string_view message, float seconds) = 0;

    // The platform's SDK for `world`, or null with `error` filled when there is none (on the
    // desktop the setting sdk.native = false stands for a device without it).
    static NativeAdSdk* Connect(World& world, std::string* error = nullptr);
};

}  // namespace engine
