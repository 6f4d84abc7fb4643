// SPDX-License-Identifier: MIT
#pragma once

#ifdef __ANDROID__

#include <jni.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/scene/World.h"
#include "platform/sdk/NativeAdSdk.h"

namespace engine {

// The native ad and toast SDK on Android: JNI calls into the Java class
// "cn.qx.sdk.common.SDKControl" (static getInstance(), showAd(String), showToast(String, float)).
// The Java side reports through the native method SDKControl.sendMessage(object, method, text)
// on its own thread; the texts are queued and delivered on the main thread once a frame.
// Lives as long as its World.
class AndroidAdSdk final : public WorldService, public NativeAdSdk {
public:
    explicit AndroidAdSdk(World& world);
    ~AndroidAdSdk() override;

    bool connected() const { return instance_ != nullptr; }
    const std::string& error() const { return error_; }

    void ShowAd(std::string_view adId) override;
    void ShowToast(std::string_view message, float seconds) override;

    // Called from Java's thread.
    static void Enqueue(std::string object, std::string method, std::string text);

private:
    void Deliver();

    World& world_;
    int phaseHandler_ = 0;
    jclass class_ = nullptr;
    jobject instance_ = nullptr;
    jmethodID showAd_ = nullptr;
    jmethodID showToast_ = nullptr;
    std::string error_;
};

NativeAdSdk* ConnectAndroid(World& world, std::string* error);

}  // namespace engine

#endif
