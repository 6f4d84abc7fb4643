// SPDX-License-Identifier: MIT
#include "platform/sdk/AdSdkStandIn.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/prefs/Settings.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/MessageReceiver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"

#ifdef __ANDROID__
#include "platform/sdk/AndroidAdSdk.h"
#endif

namespace engine {

namespace {

// Fakes rewarded videos and toasts with a drawn overlay and a countdown. ShowAd and ShowToast only
// store state in video_ and toast_; Tick counts both down once a frame, and Refresh derives the
// widgets from that state, building them the first time something has to show. A video that ends
// by itself, by a close or by a failure goes through Report, which hides it before messaging the
// game. A video replaced by another ShowAd is dropped without a report. Connect picks this class
// or the Android bridge at compile time.
float SaneSeconds(float seconds, float fallback, float most) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) return fallback;
    return std::min(seconds, most);
}

}  // namespace

AdSdkStandIn::AdSdkStandIn(World& world) : world_(world) {
    phaseHandler_ = world_.AddPhaseHandler(
        FramePhase::AfterRoutines, [this] { Tick(world_.clock().unscaledDeltaTime()); }, 50);
}

AdSdkStandIn::~AdSdkStandIn() { world_.RemovePhaseHandler(phaseHandler_); }

void AdSdkStandIn::ShowAd(std::string_view adId) {
    const Settings& settings = Settings::Get();
    const std::string outcome = settings.GetString("sdk.video.outcome", "watched");
    // Starting from a fresh Video also drops a failure still pending from an earlier call, so it
    // cannot be reported for the new placement.
    video_ = Video{};
    video_.placement = std::string(adId);
    if (outcome == "failed") {
        // The real SDK reports a video it could not load later, never inside the call.
        video_.failPending = true;
        Refresh();
        return;
    }
    if (outcome != "watched" && outcome != "closed")
        LogWarning("sdk.video.outcome \"" + outcome + "\" is not watched, closed or failed; the video plays");
    video_.closeAtOnce = outcome == "closed";
    // The length ends up above 0 and at most 120: a setting of 200 gives 120, while 0, a negative
    // or a non-finite value gives the default 5.
    video_.left =
        SaneSeconds(settings.GetFloat("sdk.video.seconds", kDefaultVideoSeconds), kDefaultVideoSeconds, 120.0f);
    video_.showing = true;
    Refresh();
}

void AdSdkStandIn::ShowToast(std::string_view message, float seconds) {
    toast_.text = std::string(message);
    toast_.left = SaneSeconds(seconds, kDefaultToastSeconds, 10.0f);
    Refresh();
}

// The guard makes a second close harmless: with no video showing, nothing is sent. A pending
// failure is left for Tick to report.
void AdSdkStandIn::CloseVideo() {
    if (video_.showing) Report(false);
}

// At most one video outcome is reported per call. The game's callback runs inside Report and may
// start another video there, so the code after Report must not assume that video_ is still the old
// one; the new video first counts down in the next Tick.
void AdSdkStandIn::Tick(float unscaledDelta) {
    if (video_.failPending) {
        video_.failPending = false;
        Report(false);
    } else if (video_.showing) {
        const InputSystem* input = world_.FindService<InputSystem>();
        if (video_.closeAtOnce || (input && input->backPressed())) {
            Report(false);
        } else {
            video_.left -= unscaledDelta;
            // Without the tolerance, a leftover such as 0.00001 s would hold the video for one
            // more frame.
            if (video_.left <= 1e-4f) {  // summed frame steps fall a hair short
                video_.left = 0.0f;
                Report(true);
            }
        }
    }
    if (toast_.left > 0.0f) {
        toast_.left -= unscaledDelta;
        // Clamped so that toastSecondsLeft() does not go negative; a value above 0 is also what
        // marks a toast as showing.
        if (toast_.left <= 0.0f) toast_.left = 0.0f;
    }
    Refresh();
}

void AdSdkStandIn::Report(bool watched) {
    // The overlay goes first: the game's callback may ask for the next video at once.
    video_.showing = false;
    video_.left = 0.0f;
    Refresh();
    // The receiver runs inside this call, before Report returns. The placement stays in video_, so
    // the callback can still read which video ended.
    SendMessageTo(kReceiver, kReportMethod, watched ? "true" : "false");
}

// Works before and after the overlay exists: the stored words are used when EnsureOverlay builds
// the widgets, and widgets already built are updated here.
void AdSdkStandIn::SetTexts(std::string title, std::string hint, std::string close) {
    title_ = std::move(title);
    hint_ = std::move(hint);
    close_ = std::move(close);
    if (Text* t = titleText_.Get()) t->SetText(title_);
    if (Text* t = hintText_.Get()) t->SetText(hint_);
    if (Text* t = closeText_.Get()) t->SetText(close_);
}

void AdSdkStandIn::EnsureOverlay() {
    if (overlay_) return;
    Canvas& canvas = CreateCanvas(world_, "AdSdkOverlay", kSortingOrder);
    GameObject& root = canvas.gameObject();
    // The overlay has to outlast scene loads, because Refresh uses the panels without a null check
    // once overlay_ is set.
    world_.DontDestroyOnLoad(root);
    overlay_ = &root;

    Image& panel = CreateImage(world_, "AdVideo", &root.transform(), "", {720, 1280});
    panel.GetComponent<RectTransform>()->Stretch();
    panel.SetColor({0.05f, 0.06f, 0.09f, 0.96f});
    videoPanel_ = &panel.gameObject();
    Transform* p = &panel.transform();
    titleText_ = &CreateText(world_, "AdTitle", p, title_, 56, {640, 90}, {0, 220});
    placementText_ = &CreateText(world_, "AdPlacement", p, "", 26, {640, 50}, {0, 140});
    placementText_->SetColor({0.7f, 0.72f, 0.78f, 1.0f});
    countdownText_ = &CreateText(world_, "AdCountdown", p, "", 120, {400, 160}, {0, 0});
    hintText_ = &CreateText(world_, "AdHint", p, hint_, 32, {640, 60}, {0, -140});
    Button& close = CreateButton(world_, std::string(kCloseButton), p, "", close_, {160, 70}, {0, 0});
    // The label is a child that the button builder makes. If it is not found, closeText_ stays
    // empty and SetTexts skips it.
    if (Transform* label = close.transform().Find("Text")) closeText_ = label->gameObject().GetComponent<Text>();
    auto* closeRect = close.GetComponent<RectTransform>();
    // Both anchors sit in the top right corner, so the offset below moves the button 100 left and
    // 80 down from there at any screen size.
    closeRect->SetAnchors({1, 1}, {1, 1});
    closeRect->SetAnchoredPosition({-100, -80});
    close.GetComponent<Image>()->SetColor({0.25f, 0.27f, 0.32f, 1.0f});
    close.AddListener([this](GameObject&) { CloseVideo(); });

    Image& toast = CreateImage(world_, "AdToast", &root.transform(), "", {600, 84}, {0, -420});
    toast.SetColor({0.12f, 0.12f, 0.14f, 0.88f});
    toast.raycastTarget = false;  // a toast never takes the touches meant for the game
    toastPanel_ = &toast.gameObject();
    toastLabel_ = &CreateText(world_, "AdToastText", &toast.transform(), "", 32, {580, 84});
    toastLabel_->GetComponent<RectTransform>()->Stretch(10, 0, 10, 0);
}

void AdSdkStandIn::Refresh() {
    const bool any = video_.showing || toast_.left > 0.0f;
    // Tick calls this every frame, so an idle game that has shown no ad or toast never gets an
    // overlay canvas.
    if (!any && !overlay_) return;
    EnsureOverlay();
    videoPanel_->SetActive(video_.showing);
    if (video_.showing) {
        placementText_->SetText(video_.placement);
        // Rounded up, so 4.2 s left reads 5 and the last fraction reads 1; the player does not see
        // 0 while the video still runs.
        countdownText_->SetText(std::to_string(static_cast<int>(std::ceil(video_.left))));
    }
    toastPanel_->SetActive(toast_.left > 0.0f);
    if (toast_.left > 0.0f) toastLabel_->SetText(toast_.text);
    overlay_->SetActive(any);
}

NativeAdSdk* NativeAdSdk::Connect(World& world, std::string* error) {
#ifndef __ANDROID__
    // Only an explicit false turns the SDK off; a missing setting counts as true.
    if (!Settings::Get().GetBool("sdk.native", true)) {
        if (error) *error = "the native SDK is switched off (sdk.native = false)";
        return nullptr;
    }
    return &world.Service<AdSdkStandIn>();
#else
    return ConnectAndroid(world, error);
#endif
}

}  // namespace engine
