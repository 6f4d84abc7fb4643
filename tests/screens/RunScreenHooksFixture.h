// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "core/AppData.h"
#include "platform/prefs/Paths.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/RunScreenHooks.h"
#include "ui/UIManager.h"

namespace game::testing {

// The built interface of a game scene with a stand-in hero, level and ad bridge behind the
// run screens' hooks: flags and values are plain fields, sounds and calls are recorded,
// and each rewarded video answers with `videoWatched`.
class RunScreenFixture : public ::testing::Test {
protected:
    using Hooks = RunScreenHooks;
    using Flag = Hooks::HeroFlag;
    using Value = Hooks::HeroValue;

    static void SetUpTestSuite() { engine::Paths::SetAssets(GAME_SOURCE_DIR "/assets"); }

    void SetUp() override {
        AppData::instance() = AppData::CreateFresh();
        AppData::instance().teaching = 4;
        AppData::instance().teachingBool = true;
        UIManager::SetTeachingStage([] { return AppData::instance().teaching; });
        Hooks::Reset();
        Hooks& h = Hooks::instance();
        h.heroFlag = [this](Flag f) { return &flags[static_cast<std::size_t>(f)]; };
        h.heroValue = [this](Value v) { return &values[static_cast<std::size_t>(v)]; };
        h.gameType = [this] { return gameType; };
        h.steps = [this] { return steps; };
        h.allTime = [this] { return allTime; };
        h.themeIndex = [this] { return theme; };
        h.playSound = [this](Enums::SoundId id) { sounds.push_back(id); };
        h.showVideoAd = [this](Hooks::Video placement, std::function<void(bool)> done) {
            videos.push_back(placement);
            done(videoWatched);
        };
        h.videoAdPlaying = [this] { return videoPlaying; };
        h.setAiMoveBool = [this](bool move) { aiMove = move; };
        h.runCountDownInit = [this](bool a) { calls.push_back(std::string("RunCountDown.Init:") + (a ? "1" : "0")); };
        h.stepsCountDownInit = [this](bool a, bool) {
            calls.push_back(std::string("StepsCountDown.Init:") + (a ? "1" : "0"));
        };
        h.setRunGoTime = [this](bool go) { calls.push_back(std::string("goTimeBool:") + (go ? "1" : "0")); };
        h.heroBeReborn = [this] { calls.push_back("BeReborn"); };
        h.heroTestGameOver = [this] { calls.push_back("TestGameOver"); };
        h.heroInit = [this](bool) { calls.push_back("PlayerControl.Init"); };
        h.heroRecovery = [this] { calls.push_back("Recovery"); };
        h.showAd = [this](AdType type) { calls.push_back(std::string("ShowAd:") + std::string(EnumName(type))); };
        h.doStatisticsEvent = [this](const std::string& id, const std::string& name, const std::string& json) {
            calls.push_back(id + " " + name + " " + json);
        };
        ui = &BuildScreens(world);
        world.Run(4);
    }

    void TearDown() override {
        Hooks::Reset();
        UIManager::SetTeachingStage(nullptr);
        UIManager::SetTeaching(nullptr);
        AppData::instance() = AppData::CreateFresh();
    }

    bool& flag(Flag f) { return flags[static_cast<std::size_t>(f)]; }
    float& value(Value v) { return values[static_cast<std::size_t>(v)]; }

    // Clicks the active button named `name` under `root`; fails when there is none.
    void Click(engine::GameObject& root, const std::string& name) {
        engine::Transform* found = Search(root.transform(), name);
        ASSERT_NE(found, nullptr) << name;
        auto* button = found->gameObject().GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->Click();
    }
    static engine::Transform* Search(engine::Transform& t, const std::string& name) {
        if (t.gameObject().name() == name) return &t;
        for (int i = 0; i < t.childCount(); ++i)
            if (engine::Transform* found = Search(*t.GetChild(i), name)) return found;
        return nullptr;
    }
    static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
    // Steps frames until `done` or `limit` frames passed; true when done.
    bool RunUntil(const std::function<bool()>& done, int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world.Step();
        }
        return done();
    }
    template <class Dlg>
    bool IsShown() const {
        const Dlg* dlg = ui->GetDlg<Dlg>(Enums::DlgId::NoneDlg, false);
        return dlg && dlg->gameObject().activeInHierarchy();
    }

    engine::World world;
    UIManager* ui = nullptr;
    std::array<bool, 6> flags{};
    std::array<float, 9> values{};
    Enums::GameType gameType = Enums::GameType::time;
    int steps = 12;
    int allTime = 45;
    int theme = 0;
    bool videoWatched = true;
    bool videoPlaying = false;
    bool aiMove = true;
    std::vector<Enums::SoundId> sounds;
    std::vector<Hooks::Video> videos;
    std::vector<std::string> calls;
};

}  // namespace game::testing
