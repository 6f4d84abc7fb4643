// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Object.h"
#include "platform/scene/World.h"
#include "platform/sdk/NativeAdSdk.h"

namespace engine {

class GameObject;
class Text;

// The desktop stand-in of the native ad and toast SDK, drawn with the interface widgets
// on a canvas above everything else. A rewarded video is a full-screen panel with its
// placement, a countdown and a close button ("AdCloseBtn", also Escape); watched to the end
// it reports "true" to "SDKControl", closed early "false". Toasts are a short line of text
// near the bottom that goes after its seconds; a new one replaces the one showing.
// Countdowns run on unscaled time, so a paused game (time scale 0) still sees its video end.
//
// Outcomes can be fixed from the settings, so every branch can be driven without a person:
//   sdk.video.outcome  "watched" (default: counts down, the player may close), "closed" (the
//                      player closes it at once) or "failed" (no video; "false" next frame)
//   sdk.video.seconds  length of the countdown (default 5)
// A second video asked for while one shows takes its place; only the new one reports.
// Lives as long as its World (World::Service<AdSdkStandIn>()).
class AdSdkStandIn final : public WorldService, public NativeAdSdk {
public:
    static constexpr std::string_view kCloseButton = "AdCloseBtn";
    static constexpr int kSortingOrder = 30000;
    static constexpr float kDefaultVideoSeconds = 5.0f;
    static constexpr float kDefaultToastSeconds = 2.0f;

    explicit AdSdkStandIn(World& world);
    ~AdSdkStandIn() override;

    void ShowAd(std::string_view adId) override;
    void ShowToast(std::string_view message, float seconds) override;

    // The overlay's words in the game's language (title, hint, close button); Chinese until
    // the game sets them.
    void SetTexts(std::string title, std::string hint, std::string close);

    // The player's close button: ends the video without a reward.
    void CloseVideo();

    bool videoShowing() const { return video_.showing; }
    const std::string& videoPlacement() const { return video_.placement; }
    float videoSecondsLeft() const { return video_.left; }
    bool toastShowing() const { return toast_.left > 0.0f; }
    const std::string& toastText() const { return toast_.text; }
    float toastSecondsLeft() const { return toast_.left; }
    // The overlay's canvas object, made on first use (null before).
    GameObject* overlay() const { return overlay_.Get(); }

    // Runs once a frame after the routines; tests may call it between frames.
    void Tick(float unscaledDelta);

private:
    void EnsureOverlay();
    void Refresh();
    void Report(bool watched);

    World& world_;
    int phaseHandler_ = 0;
    struct Video {
        bool showing = false;
        bool failPending = false;
        bool closeAtOnce = false;
        std::string placement;
        float left = 0.0f;
    } video_;
    struct Toast {
        std::string text;
        float left = 0.0f;
    } toast_;
    Ref<GameObject> overlay_;
    Ref<GameObject> videoPanel_;
    Ref<GameObject> toastPanel_;
    Ref<Text> countdownText_;
    Ref<Text> placementText_;
    Ref<Text> toastLabel_;
    Ref<Text> titleText_;
    Ref<Text> hintText_;
    Ref<Text> closeText_;
    std::string title_ = "视频广告";
    std::string hint_ = "看完视频获得奖励";
    std::string close_ = "关闭";
};

}  // namespace engine
