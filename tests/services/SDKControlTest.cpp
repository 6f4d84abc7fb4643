// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>

#include "platform/scene/GameObject.h"
#include "platform/sdk/AdSdkStandIn.h"
#include "platform/sdk/SdkTestSupport.h"
#include "services/SDKControl.h"

namespace {

// Records what SDKControl asks of its bridge.
class FakeBridge final : public IBaseSDK {
public:
    struct Call {
        AdType type;
        std::string adId;
    };
    // Records the request and reports nothing back; a test using this bridge plays the report
    // itself through OnAdCallBack.
    void ShowAd(AdType adType, const std::string& adId) override { ads.push_back({adType, adId}); }
    void ShowToast(const std::string& msg, float time) override { toasts.emplace_back(msg, time); }
    bool available() const override { return true; }
    std::vector<Call> ads;
    std::vector<std::pair<std::string, float>> toasts;
};

// Tests the ad service at two depths. With FakeBridge, requests are recorded and the test supplies
// the outcome; without it, the default bridge drives the desktop overlay, which reports while the
// world steps.
class SDKControlTest : public ::testing::Test {
protected:
    SDKControl& Control() { return *SDKControl::Instance(); }
    FakeBridge& UseFakeBridge() {
        auto fake = std::make_unique<FakeBridge>();
        // The reference is taken before ownership moves to the control. It stays valid as long as
        // the control keeps this bridge.
        FakeBridge& ref = *fake;
        Control().baseSDK = std::move(fake);
        return ref;
    }
    // Counts the calls of one callback and keeps the last value.
    struct Calls {
        int count = 0;
        std::optional<bool> last;
        // The callback holds a pointer to this object, so the Calls must stay in place and outlive
        // the pending request.
        SDKControl::VideoCallback Callback() {
            return [this](bool ok) {
                ++count;
                last = ok;
            };
        }
    };

    sdktest::ScopedSandbox sandbox;
    engine::World world;
};

TEST_F(SDKControlTest, OnlyTrueInAnyLetterCaseIsAWatchedVideo) {
    struct Case {
        const char* text;
        bool watched;
    };
    for (const Case& c :
         {Case{"true", true}, Case{"TRUE", true}, Case{"True", true}, Case{"tRuE", true}, Case{"false", false},
          Case{"1", false}, Case{"yes", false}, Case{"", false}, Case{" true", false}}) {
        Calls calls;
        Control().ShowVideoAd("b1", calls.Callback());
        // Reports the result directly without stepping the world, so the text given here is what
        // decides the outcome.
        Control().OnAdCallBack(c.text);
        EXPECT_EQ(calls.count, 1) << c.text;
        // An empty optional equals neither true nor false, so this also fails if no value arrived.
        EXPECT_EQ(calls.last, c.watched) << c.text;
        // The first report used up the callback, so repeating it leaves the count at 1.
        Control().OnAdCallBack(c.text);
        EXPECT_EQ(calls.count, 1) << "a second report finds nothing pending";
    }
}

TEST_F(SDKControlTest, ASecondRequestReplacesThePendingCallback) {
    UseFakeBridge();
    Calls first, second;
    Control().ShowVideoAd("b1", first.Callback());
    // There is a single pending slot: the second request overwrites the first callback without
    // calling it, and the repeated report finds the slot empty.
    Control().ShowVideoAd("b2", second.Callback());
    Control().OnAdCallBack("true");
    Control().OnAdCallBack("true");
    EXPECT_EQ(first.count, 0);
    EXPECT_EQ(second.count, 1);
}

TEST_F(SDKControlTest, AReportWithNothingPendingOnlyLogs) {
    sdktest::LogCapture log;
    Control().OnAdCallBack("true");
    EXPECT_TRUE(log.Contains("OnAdCallBack:true"));
    EXPECT_FALSE(Control().videoAdPlayingBool);
}

TEST_F(SDKControlTest, ACallbackMayAskForTheNextVideo) {
    UseFakeBridge();
    Calls next;
    // The inner request is made while the first report is still being handled. The old callback
    // therefore has to be released before it is called; clearing the slot afterwards would wipe
    // out the new request and its playing flag.
    Control().ShowVideoAd("b1", [&](bool) { Control().ShowVideoAd("b2", next.Callback()); });
    Control().OnAdCallBack("true");
    EXPECT_TRUE(Control().videoAdPlayingBool);
    Control().OnAdCallBack("false");
    EXPECT_EQ(next.count, 1);
    EXPECT_EQ(next.last, false);
}

TEST_F(SDKControlTest, PlacementsComeFromTheSettingsAndShowAdVideosTakeTheRewardedPath) {
    // The two ids differ, so the recorded calls show which setting each request used.
    engine::Settings::Get().Set("sdk.placement.revive", "b00000000000a1");
    engine::Settings::Get().Set("sdk.placement.video", "b00000000000b2");
    FakeBridge& bridge = UseFakeBridge();
    sdktest::LogCapture log;
    Calls revive, extra, interstitial;

    Control().ShowVideoAd(game::AdPlacement::Revive, revive.Callback());
    EXPECT_TRUE(log.Contains("ShowVideoAd:b00000000000a1"));
    Control().OnAdCallBack("true");
    Control().ShowAd(AdType::VIDEO, extra.Callback());
    Control().OnAdCallBack("TRUE");
    // Neither request reaches the bridge, and the interstitial's callback is not kept as pending.
    // The "true" reported below therefore has nobody to call.
    Control().ShowAd(AdType::INTERSTITIAL, interstitial.Callback());
    Control().ShowAd(AdType::BANNER, nullptr);
    Control().OnAdCallBack("true");

    ASSERT_EQ(bridge.ads.size(), 2u) << "interstitials and banners stay here";
    EXPECT_EQ(bridge.ads[0].adId, "b00000000000a1");
    EXPECT_EQ(bridge.ads[1].adId, "b00000000000b2");
    EXPECT_EQ(bridge.ads[1].type, AdType::VIDEO);
    EXPECT_EQ(revive.last, true);
    EXPECT_EQ(extra.count, 1);
    EXPECT_EQ(extra.last, true);
    EXPECT_EQ(interstitial.count, 0);
}

// The whole road on the desktop: the overlay, its message to "SDKControl", the callback.
struct RoadCase {
    // The result configured for the overlay, before any early close.
    const char* outcome;
    // Closes the overlay after one frame, well before its half second is over.
    bool closeEarly;
    // The value the callback must receive.
    bool reward;
};

class VideoRoadTest : public SDKControlTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(VideoRoadTest, TheOverlaysOutcomeReachesTheCallbackOnce) {
    const RoadCase& c = GetParam();
    // Both settings are in place before the request, which is what starts the overlay.
    engine::Settings::Get().Set("sdk.video.outcome", c.outcome);
    engine::Settings::Get().Set("sdk.video.seconds", 0.5);
    auto& standIn = world.Service<engine::AdSdkStandIn>();
    Calls calls;
    Control().ShowVideoAd("b1", calls.Callback());
    EXPECT_EQ(Control().videoAdPlayingBool, true) << "from the request to the report";
    // One step passes before the early close, so the overlay is closed while running.
    world.Step();
    if (c.closeEarly) standIn.CloseVideo();
    // Sixty frames outlast the half-second video and leave room for a stray second report, which
    // would raise the count to 2.
    world.Run(60);
    EXPECT_EQ(calls.count, 1);
    EXPECT_EQ(calls.last, c.reward);
    EXPECT_FALSE(Control().videoAdPlayingBool);
    EXPECT_FALSE(standIn.videoShowing());
}

// The second case shows that closing early loses the reward even when the configured outcome is
// "watched". The last two deliver false, so a failed video still answers its caller.
INSTANTIATE_TEST_SUITE_P(Outcomes, VideoRoadTest,
                         ::testing::Values(RoadCase{"watched", false, true}, RoadCase{"watched", true, false},
                                           RoadCase{"closed", false, false}, RoadCase{"failed", false, false}));

TEST_F(SDKControlTest, VideoFlagFollowsTheOverlay) {
    engine::Settings::Get().Set("sdk.video.seconds", 1.0);
    auto& standIn = world.Service<engine::AdSdkStandIn>();
    Control().ShowVideoAd("b1", nullptr);
    // The video lasts about 60 frames, so 70 cover its end as well. Comparing before each step
    // includes the moment right after the request and would catch a flag that lags by a frame.
    for (int frame = 0; frame < 70; ++frame) {
        ASSERT_EQ(Control().videoAdPlayingBool, standIn.videoShowing()) << frame;
        world.Step();
    }
    EXPECT_FALSE(Control().videoAdPlayingBool);
}

TEST_F(SDKControlTest, WithoutTheNativeSdkNothingShowsAndNothingWaits) {
    // Switched off before the first request, so the control has no native side to hand the video
    // to.
    engine::Settings::Get().Set("sdk.native", false);
    sdktest::LogCapture log;
    Calls calls;
    Control().ShowVideoAd("b1", calls.Callback());
    Control().ShowToast("登录失败", 2);
    EXPECT_TRUE(log.Contains("AndroidSDK Error:"));
    EXPECT_FALSE(Control().videoAdPlayingBool) << "the run must not wait for a video that never comes";
    world.Run(30);
    // The callback stays uncalled, not even with false, so callers cannot rely on an answer here.
    EXPECT_EQ(calls.count, 0);
    // The overlay service was not even created. FindService is used for the check because it
    // returns null for a service that is absent.
    EXPECT_EQ(world.FindService<engine::AdSdkStandIn>(), nullptr);
}

TEST_F(SDKControlTest, InstanceLivesOnTheNamedObjectAndTakesItsMessages) {
    SDKControl* control = SDKControl::Instance();
    EXPECT_EQ(SDKControl::Instance(), control);
    EXPECT_EQ(&control->gameObject(), engine::GameObject::Find("SDKControl"));
    // Living in the persistent scene keeps the control from being tied to the scene being played.
    EXPECT_EQ(control->gameObject().scene(), &world.persistentScene());

    Calls calls;
    control->ShowVideoAd("b1", calls.Callback());
    // Delivery goes by object name and message name. The result is checked with no step in
    // between, so the callback runs inside the send.
    EXPECT_TRUE(engine::SendMessageTo("SDKControl", "OnAdCallBack", "True"));
    EXPECT_EQ(calls.last, true);
    // An unknown message name is refused with false.
    EXPECT_FALSE(control->OnMessage("Other", "true"));

    control->ShowToast("实名认证成功", 2);
    auto* standIn = world.FindService<engine::AdSdkStandIn>();
    ASSERT_TRUE(standIn);
    EXPECT_EQ(standIn->toastText(), "实名认证成功");
}

}  // namespace
