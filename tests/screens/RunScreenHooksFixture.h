// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screens/RunScreenHooks.h"
#include "support/GameSceneFixture.h"

namespace game::testing {

// The game scene with a stand-in ad bridge and sound player behind the run screens' hooks:
// sounds and calls are recorded, and each rewarded video answers with `videoWatched`.
class RunScreenFixture : public GameSceneFixture {
protected:
    using Hooks = RunScreenHooks;

    void SetUp() override {
        Hooks::Reset();
        Hooks& h = Hooks::instance();
        h.playSound = [this](Enums::SoundId id) { sounds.push_back(id); };
        h.showVideoAd = [this](Hooks::Video placement, std::function<void(bool)> done) {
            videos.push_back(placement);
            done(videoWatched);
        };
        h.videoAdPlaying = [this] { return videoPlaying; };
        h.showAd = [this](AdType type) { calls.push_back(std::string("ShowAd:") + std::string(EnumName(type))); };
        h.doStatisticsEvent = [this](const std::string& id, const std::string& name, const std::string& json) {
            calls.push_back(id + " " + name + " " + json);
        };
        GameSceneFixture::SetUp();
    }

    void TearDown() override {
        Hooks::Reset();
        GameSceneFixture::TearDown();
    }

    bool videoWatched = true;
    bool videoPlaying = false;
    std::vector<Enums::SoundId> sounds;
    std::vector<Hooks::Video> videos;
    std::vector<std::string> calls;
};

}  // namespace game::testing
