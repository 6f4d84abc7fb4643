// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/AdSdkStandIn.h"
#include "platform/sdk/SdkTestSupport.h"
#include "platform/ui/Text.h"

namespace {

using engine::AdSdkStandIn;

class AdSdkStandInTest : public ::testing::Test {
protected:
    AdSdkStandIn& Sdk() {
        std::string error;
        auto* sdk = dynamic_cast<AdSdkStandIn*>(engine::NativeAdSdk::Connect(world, &error));
        EXPECT_TRUE(sdk) << error;
        return *sdk;
    }

    sdktest::ScopedSandbox sandbox;
    engine::World world;
    sdktest::ReportSink& sink = engine::GameObject::Create(world, "SDKControl").AddComponent<sdktest::ReportSink>();
};

enum class Player { Waits, PressesClose, PressesBack };

struct VideoCase {
    const char* name;
    const char* outcome;  // null: not set
    Player player;
    const char* report;
    int framesToReport;  // frames after the request until the report, at most
    bool overlayShown;
};

class VideoOutcomeTest : public AdSdkStandInTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoOutcomeTest, EveryOutcomeReportsOnceToSdkControl) {
    const VideoCase& c = GetParam();
    // A null outcome leaves the setting absent, so that row exercises the default.
    if (c.outcome) engine::Settings::Get().Set("sdk.video.outcome", c.outcome);
    engine::Settings::Get().Set("sdk.video.seconds", 1.0);
    AdSdkStandIn& sdk = Sdk();

    sdk.ShowAd("b0123456789abc");
    EXPECT_TRUE(sink.reports.empty()) << "never reported inside the call";
    EXPECT_EQ(sdk.videoShowing(), c.overlayShown);
    if (c.overlayShown) {
        EXPECT_EQ(sdk.videoPlacement(), "b0123456789abc");
    }

    auto& input = world.Service<engine::InputSystem>();
    if (c.player == Player::PressesClose) {
        // This frame is not counted below, so framesToReport starts from the tap.
        world.Step();  // the overlay's button is laid out
        ASSERT_TRUE(input.Tap(AdSdkStandIn::kCloseButton));
    } else if (c.player == Player::PressesBack) {
        input.KeyDown(engine::KeyCode::Escape);
    }
    int frames = 0;
    // The limit of 200 frames ends the loop when no report ever comes, and the assertion after it
    // then fails.
    while (sink.reports.empty() && frames < 200) {
        world.Step();
        ++frames;
    }
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0], c.report);
    EXPECT_LE(frames, c.framesToReport);
    EXPECT_FALSE(sdk.videoShowing());
    // 120 frames are two seconds, twice the video's length, enough for a duplicate report to show
    // up.
    world.Run(120);
    EXPECT_EQ(sink.reports.size(), 1u) << "one report per video";
    // The overlay may be null, as a failed request need not have created one.
    EXPECT_FALSE(sdk.overlay() && sdk.overlay()->activeSelf());
}

// Each row becomes a separate test named after its first field, so names must be unique and made
// of letters and digits. A one-second video at 60 frames a second is allowed 61 frames, one to
// spare.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, VideoOutcomeTest,
    ::testing::Values(VideoCase{"WatchedByDefault", nullptr, Player::Waits, "true", 61, true},
                      VideoCase{"Watched", "watched", Player::Waits, "true", 61, true},
                      VideoCase{"ClosedWithTheButton", "watched", Player::PressesClose, "false", 3, true},
                      VideoCase{"ClosedWithBack", "watched", Player::PressesBack, "false", 1, true},
                      VideoCase{"ClosedBySetting", "closed", Player::Waits, "false", 1, true},
                      VideoCase{"Failed", "failed", Player::Waits, "false", 1, false}),
    [](const ::testing::TestParamInfo<VideoCase>& param) { return std::string(param.param.name); });

TEST_F(AdSdkStandInTest, CountdownRunsOnRealTimeAndIsShown) {
    engine::Settings::Get().Set("sdk.video.seconds", 2.0);
    AdSdkStandIn& sdk = Sdk();
    world.clock().SetTimeScale(0.0f);  // a paused game still sees its video end
    sdk.ShowAd("b1");
    world.Run(30);
    // 30 frames take half a second off the two; the tolerance is just over one frame.
    EXPECT_NEAR(sdk.videoSecondsLeft(), 1.5f, 0.02f);
    auto* countdown = engine::GameObject::Find("AdSdkOverlay/AdVideo/AdCountdown");
    ASSERT_TRUE(countdown);
    // 1.5 seconds left is displayed as 2, not cut down to 1.
    EXPECT_EQ(countdown->GetComponent<engine::Text>()->text(), "2");
    world.Run(90);
    EXPECT_EQ(sink.reports, std::vector<std::string>{"true"});
}

TEST_F(AdSdkStandInTest, ASecondRequestTakesThePlaceOfTheFirst) {
    engine::Settings::Get().Set("sdk.video.seconds", 1.0);
    AdSdkStandIn& sdk = Sdk();
    sdk.ShowAd("first");
    world.Run(30);
    sdk.ShowAd("second");
    EXPECT_EQ(sdk.videoPlacement(), "second");
    // The first video had 30 frames to go and would have reported within these 59, which stop one
    // frame short of the second's end.
    world.Run(59);
    EXPECT_TRUE(sink.reports.empty()) << "the second video runs its full length";
    world.Run(2);
    EXPECT_EQ(sink.reports, std::vector<std::string>{"true"});
}

TEST_F(AdSdkStandInTest, AReportWithoutReceiverIsLoggedAndLost) {
    // Destruction happens at the end of a frame, so the Step is needed before the request. The
    // sink reference is dead from then on and must not be read.
    world.Destroy(&sink.gameObject());
    world.Step();
    sdktest::LogCapture log;
    engine::Settings::Get().Set("sdk.video.outcome", "failed");
    Sdk().ShowAd("b1");
    world.Step();
    EXPECT_TRUE(log.Contains("OnAdCallBack"));
}

TEST_F(AdSdkStandInTest, ToastsShowForTheirSecondsAndAreReplaced) {
    AdSdkStandIn& sdk = Sdk();
    sdk.ShowToast("登录失败", 0.5f);
    EXPECT_TRUE(sdk.toastShowing());
    world.Run(20);
    sdk.ShowToast("实名认证成功", 0.5f);
    EXPECT_EQ(sdk.toastText(), "实名认证成功");
    // 49 frames after the first toast its 30 are long over, yet the second is one frame short of
    // its own half second.
    world.Run(29);
    EXPECT_TRUE(sdk.toastShowing());
    world.Run(2);
    EXPECT_FALSE(sdk.toastShowing());
    EXPECT_FALSE(sdk.overlay()->activeSelf());
    EXPECT_TRUE(sink.reports.empty()) << "toasts report nothing";

    // Zero, negative and NaN durations fall back to the default length.
    for (float bad : {0.0f, -3.0f, std::nanf("")}) {
        sdk.ShowToast("x", bad);
        EXPECT_FLOAT_EQ(sdk.toastSecondsLeft(), AdSdkStandIn::kDefaultToastSeconds) << bad;
    }
}

TEST_F(AdSdkStandInTest, ADeviceWithoutTheSdkConnectsToNothing) {
    engine::Settings::Get().Set("sdk.native", false);
    std::string error;
    EXPECT_EQ(engine::NativeAdSdk::Connect(world, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
