// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/log/Log.h"
#include "platform/prefs/Settings.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/AdSdkStandIn.h"
#include "services/AdPlacement.h"
#include "services/SDKControl.h"
#include "support/GameSceneFixture.h"

namespace game::testing {

// The game scene with the game's SoundManager and SDKControl at their boundaries: sounds go
// to a recording audio backend, rewarded videos to the desktop ad stand-in, which answers a
// frame after the request as VideoOutcome says. Statistics and interstitial requests land
// in `calls` in the order they were made.
class RunScreenFixture : public GameSceneFixture {
protected:
    void SetUp() override {
        savedSettings_ = engine::Settings::Get().values();
        for (int i = 0; i <= static_cast<int>(AdPlacement::Video); ++i) {
            const auto placement = static_cast<AdPlacement>(i);
            engine::Settings::Get().Set("sdk.placement." + std::string(PlacementKey(placement)),
                                        std::string(PlacementKey(placement)));
        }
        VideoOutcome(true);
        world.MakeCurrent();
        world.Service<engine::Audio>().UseBackend(std::make_unique<engine::RecordingAudioBackend>());
        audio = world.Service<engine::Audio>().recording();
        logListener_ = engine::AddLogListener([this](engine::LogLevel, const std::string& line) { OnLog(line); });
        sound = &engine::GameObject::Create(world, "SoundManager").AddComponent<SoundManager>();
        sdk = SDKControl::Instance();
        sdk->statisticsListener = [this](const StatisticsEvent& e) {
            calls.push_back(e.id + " " + e.name + " " + e.value.dump());
        };
        GameSceneFixture::SetUp();
        audio->ClearCalls();
    }

    void TearDown() override {
        engine::RemoveLogListener(logListener_);
        engine::Settings::Get().Clear();
        for (const auto& [key, value] : savedSettings_.items()) engine::Settings::Get().Set(key, value);
        GameSceneFixture::TearDown();
    }

    // How the ad stand-in ends the next videos: watched after `seconds`, or closed by the
    // player at once (both reported in the frame after the request at the default length).
    static void VideoOutcome(bool watched, float seconds = 0.01f) {
        engine::Settings::Get().Set("sdk.video.outcome", watched ? "watched" : "closed");
        engine::Settings::Get().Set("sdk.video.seconds", seconds);
    }
    engine::AdSdkStandIn& Ads() { return world.Service<engine::AdSdkStandIn>(); }
    // Runs frames until the video on screen has been reported; false if none ends.
    bool FinishVideo(int limit = 5) {
        return RunUntil([this] { return !Ads().videoShowing() && !sdk->videoAdPlayingBool; }, limit);
    }

    // The sounds played so far through the recording backend, oldest first.
    std::vector<Enums::SoundId> Sounds() const {
        std::vector<Enums::SoundId> out;
        for (const engine::AudioCall& call : audio->Plays()) {
            for (const SoundInfo& info : sound->soundInfos) {
                if (info.clip && info.clip->name() == call.clip) {
                    out.push_back(info.id);
                    break;
                }
            }
        }
        return out;
    }
    int PlayCount(Enums::SoundId id) const {
        const std::vector<Enums::SoundId> played = Sounds();
        return static_cast<int>(std::count(played.begin(), played.end(), id));
    }
    void ClearSounds() { audio->ClearCalls(); }

    SoundManager* sound = nullptr;
    SDKControl* sdk = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;
    std::vector<AdPlacement> videos;  // every rewarded video asked for
    std::vector<std::string> calls;

private:
    // The bridge logs each request: a rewarded video by its placement id (the fixture names
    // every placement after its key), an interstitial by its type.
    void OnLog(const std::string& line) {
        static constexpr std::string_view kVideo = "ShowVideoAd:";
        if (line.rfind(kVideo, 0) == 0) {
            const std::string id = line.substr(kVideo.size());
            for (int i = 0; i <= static_cast<int>(AdPlacement::Video); ++i)
                if (PlacementKey(static_cast<AdPlacement>(i)) == id) videos.push_back(static_cast<AdPlacement>(i));
        } else if (line.rfind("ShowAd:", 0) == 0) {
            calls.push_back(line);
        }
    }

    nlohmann::json savedSettings_;
    int logListener_ = 0;
};

}  // namespace game::testing
