// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>

#include "audio/SoundManager.h"
#include "core/AppData.h"
#include "core/GameReport.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"

namespace {

using engine::AudioCall;
using Enums::SoundId;
namespace fs = std::filesystem;

// Drives the sound manager in a small world whose audio backend records the calls it receives.
// Tests act on the manager, advance game time through the world, then compare the manager's public
// state with the recorded calls. Music uses one looping source, effects use a bounded set of
// channels, and the button click uses a separate short-sound player, so each route has its own
// tests. Asset path, data path, preferences and save record are shared by the process, so the
// fixture restores the paths and resets the rest around every test; the last test does the same by
// hand.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedAssets = engine::Paths::assets();
        savedData = engine::Paths::dataDir();
        engine::Paths::SetAssets(GAME_SOURCE_DIR "/assets");
        dataDir = fs::temp_directory_path() / ("sound_test_" + std::to_string(::getpid()));
        engine::Paths::SetDataDir(dataDir);
        engine::PlayerPrefs::Unload();
        AppData::ResetInstance();
        // The backend must be in place before the manager is created, or the calls it makes while
        // starting would go elsewhere. The audio service takes ownership, so rec is a borrowed
        // pointer that is valid as long as the world keeps this backend.
        world.Service<engine::Audio>().UseBackend(std::make_unique<engine::RecordingAudioBackend>());
        rec = world.Service<engine::Audio>().recording();
        // The listener captures this and fills the two vectors, so TearDown has to remove it by
        // its id.
        logId = engine::AddLogListener([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Warning) problems.push_back(line);
            if (line.rfind("AudioCallback:", 0) == 0) callbackLines.push_back(line);
        });
        sm = &engine::GameObject::Create("SoundManager").AddComponent<SoundManager>();
        world.Step();  // Start: the click goes to the short-sound player
        // Drops whatever was recorded during startup, so tests can count plays from zero.
        rec->ClearCalls();
    }
    // The listener goes first. The world is a member declared before the two line vectors and is
    // therefore destroyed after them; a line logged while it is torn down would otherwise be
    // pushed into a dead vector.
    void TearDown() override {
        engine::RemoveLogListener(logId);
        AppData::ResetInstance();
        engine::PlayerPrefs::Unload();
        engine::Paths::SetAssets(savedAssets);
        engine::Paths::SetDataDir(savedData);
        fs::remove_all(dataDir);
    }
    // Converts seconds to steps at 60 per second, rounding to the nearest: 0.1 s gives 6 steps and
    // 3 s gives 180.
    void Seconds(double s) { world.Run(static_cast<long long>(s * 60.0 + 0.5)); }
    // Keeps the recorded order and returns copies, so a result stays usable after ClearCalls.
    std::vector<AudioCall> Calls(AudioCall::Kind kind, int voice) const {
        std::vector<AudioCall> out;
        for (const AudioCall& c : rec->calls())
            if (c.kind == kind && c.voice == voice) out.push_back(c);
        return out;
    }
    int MusicVoice() const { return sm->musicAudio->voice(); }

    fs::path savedAssets, savedData, dataDir;
    engine::World world;
    engine::RecordingAudioBackend* rec = nullptr;
    SoundManager* sm = nullptr;
    int logId = 0;
    std::vector<std::string> problems, callbackLines;
};

TEST_F(SoundManagerTest, StartsWithTheWholeCatalogAndItsPackagedCopies) {
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(SoundManager::instance(), sm);
    EXPECT_EQ(sm->soundInfos.size(), 42u);
    // 42 sounds less 38 effects leaves four music clips, which have no packaged copy.
    EXPECT_EQ(sm->dic.size(), 38u) << "every effect has a packaged copy";
    EXPECT_EQ(sm->soundName, "SoundsEffect/ChooseItem.wav") << "the last effect of the catalog";
    // soundName and fileID still hold the values of the effect loaded last, which is why both
    // refer to ChooseItem.
    EXPECT_EQ(sm->fileID, sm->dic.at("ChooseItem"));
    EXPECT_EQ(sm->musicRoot->name(), "MusicRoot");
    EXPECT_EQ(&sm->musicRoot->transform().parent()->gameObject(), &sm->gameObject());
    EXPECT_EQ(sm->effectRoot->name(), "EffectRoot");
    EXPECT_TRUE(sm->effectAudios.empty());
    EXPECT_TRUE(sm->musicAudio->loop());
}

TEST_F(SoundManagerTest, SameMusicKeepsPlayingAndKeepsItsVolume) {
    sm->Play(SoundId::BGM01, true);
    ASSERT_TRUE(sm->musicAudio->isPlaying());
    EXPECT_EQ(sm->musicAudio->clipName(), "BGM01");
    ASSERT_EQ(Calls(AudioCall::Kind::Play, MusicVoice()).size(), 1u);
    EXPECT_FLOAT_EQ(Calls(AudioCall::Kind::Play, MusicVoice())[0].left, 0.3f);
    // A loop count of -1 means endless; a one-time sound such as the click is recorded with 0.
    EXPECT_EQ(Calls(AudioCall::Kind::Play, MusicVoice())[0].loops, -1);

    sm->SetVolume(0.8f);
    EXPECT_FLOAT_EQ(AppData::instance().volume, 0.8f);
    // Asking for the clip that is already playing must leave the source alone: a second Play call
    // would restart the tune, and the volume would fall from 0.8 back to the 0.3 a new clip starts
    // with.
    sm->Play(SoundId::BGM01, true);
    EXPECT_EQ(Calls(AudioCall::Kind::Play, MusicVoice()).size(), 1u) << "not restarted";
    EXPECT_FLOAT_EQ(sm->musicAudio->volume(), 0.8f);

    // A different clip does take the start volume again, so the 0.8 set above is gone from the
    // source.
    sm->Play(SoundId::BGMMain, true);
    EXPECT_EQ(sm->musicAudio->clipName(), "BGMMain");
    EXPECT_FLOAT_EQ(sm->musicAudio->volume(), 0.3f);
    EXPECT_TRUE(sm->effectAudios.empty());
}

TEST_F(SoundManagerTest, MusicSwitchedOffStoresTheClipForLater) {
    sm->SetIsMusicOn(false);
    EXPECT_FALSE(AppData::instance().isMusicOn);
    // With music off, Play still puts the clip on the source but does not start it. Switching
    // music on later has only that stored clip to go by.
    sm->Play(SoundId::BGM02, true);
    EXPECT_EQ(sm->musicAudio->clipName(), "BGM02");
    EXPECT_FALSE(sm->musicAudio->isPlaying());
    EXPECT_TRUE(rec->Plays().empty());

    sm->SetIsMusicOn(true);
    EXPECT_TRUE(sm->musicAudio->isPlaying());
    ASSERT_EQ(rec->Plays().size(), 1u);
    EXPECT_EQ(rec->Plays()[0].clip, "BGM02");
    sm->SetIsMusicOn(false);
    EXPECT_FALSE(sm->musicAudio->isPlaying());
}

TEST_F(SoundManagerTest, PausedMusicResumesAndStoppedMusicStarts) {
    sm->Play(SoundId::BGM03, true);
    sm->PauseMusic();
    EXPECT_TRUE(sm->musicAudio->isPaused());
    sm->UnPauseMusic();
    EXPECT_FALSE(sm->musicAudio->isPaused());
    // The separate counts tell a resume from a restart; isPlaying alone could not.
    EXPECT_EQ(Calls(AudioCall::Kind::Resume, MusicVoice()).size(), 1u);
    EXPECT_EQ(Calls(AudioCall::Kind::Play, MusicVoice()).size(), 1u) << "resumed, not restarted";

    // A stopped source has nothing to resume, so UnPauseMusic must start the stored clip from the
    // beginning, which shows as a second Play call.
    sm->musicAudio->Stop();
    sm->UnPauseMusic();
    EXPECT_TRUE(sm->musicAudio->isPlaying());
    EXPECT_EQ(Calls(AudioCall::Kind::Play, MusicVoice()).size(), 2u);
    EXPECT_EQ(rec->Plays().back().clip, "BGM03");
}

TEST_F(SoundManagerTest, OverlappingEffectsAddChannelsThatAreReusedWhenIdle) {
    // No step runs between these calls, so no channel can fall idle and each sound needs a new
    // one.
    for (SoundId id : {SoundId::Coin, SoundId::bomb, SoundId::win, SoundId::PoSui}) sm->Play(id);
    ASSERT_EQ(sm->effectAudios.size(), 4u);
    EXPECT_EQ(sm->effectAudios[1]->clipName(), "bomb");
    // The catalog test holds every effect below 3 s, so 180 steps are enough for all four to end.
    Seconds(3.0);
    EXPECT_TRUE(std::none_of(sm->effectAudios.begin(), sm->effectAudios.end(), [](auto* c) { return c->isPlaying(); }));
    // With all channels idle the first one is taken, and the list stays at four.
    sm->Play(SoundId::Enemy_dead);
    EXPECT_EQ(sm->effectAudios.size(), 4u);
    EXPECT_EQ(sm->effectAudios[0]->clipName(), "Enemy_dead");
    EXPECT_TRUE(sm->effectAudios[0]->isPlaying());
    EXPECT_FALSE(sm->effectAudios[0]->loop());
    // The sources under the effect root must match the list, so a channel created but not listed
    // would show up here.
    EXPECT_EQ(sm->effectRoot->GetComponentsInChildren<engine::AudioSource>().size(), 4u);
}

TEST_F(SoundManagerTest, EffectChannelsAreBoundedAndTheOldestSoundGivesWay) {
    // Looping effects never finish, so every one of them keeps its channel busy.
    const std::vector<SoundId> ids = {SoundId::bomb, SoundId::Coin, SoundId::win, SoundId::lose};
    for (int i = 0; i < SoundManager::kMaxEffectChannels; ++i) sm->Play(ids[size_t(i) % ids.size()], true);
    ASSERT_EQ(sm->effectAudios.size(), size_t(SoundManager::kMaxEffectChannels));
    const int firstVoice = sm->effectAudios[0]->voice();
    const int secondVoice = sm->effectAudios[1]->voice();

    // Channel 0 holds the oldest sound and gives way first. It then holds the newest, so the next
    // request must take channel 1; always replacing the first channel would fail the second voice
    // check.
    rec->ClearCalls();
    sm->Play(SoundId::CountDown);
    sm->Play(SoundId::OpenDoor);
    EXPECT_EQ(sm->effectAudios.size(), size_t(SoundManager::kMaxEffectChannels));
    ASSERT_EQ(rec->Plays().size(), 2u);
    EXPECT_EQ(rec->Plays()[0].voice, firstVoice);
    EXPECT_EQ(rec->Plays()[0].clip, "CountDown");
    EXPECT_EQ(rec->Plays()[1].voice, secondVoice);

    // The move counter's warning asks for the tick in every frame: still bounded.
    for (int frame = 0; frame < 600; ++frame) {
        sm->Play(SoundId::CountDown);
        world.Step();
    }
    EXPECT_EQ(sm->effectAudios.size(), size_t(SoundManager::kMaxEffectChannels));
}

TEST_F(SoundManagerTest, EffectsSwitchedOffPlayNothingAndCallNothingBack) {
    sm->SetIsEffectOn(false);
    int called = 0;
    // The callback is dropped along with the sound. Two seconds pass below so that a delayed call
    // would have time to show.
    sm->Play(SoundId::Coin, false, [&] { ++called; });
    sm->Play(SoundId::UIBtn);
    Seconds(2.0);
    EXPECT_TRUE(rec->Plays().empty());
    EXPECT_TRUE(sm->effectAudios.empty());
    EXPECT_EQ(called, 0);
}

TEST_F(SoundManagerTest, ClickGoesOnlyThroughTheShortSoundPlayer) {
    sm->Play(SoundId::UIBtn);
    ASSERT_EQ(rec->Plays().size(), 1u);
    // Copied by value, because the manager plays again further down and the recorded list may
    // change.
    const AudioCall click = rec->Plays()[0];
    EXPECT_EQ(click.clip, "UIBtn");
    EXPECT_FLOAT_EQ(click.left, 1.0f);
    EXPECT_FLOAT_EQ(click.right, 1.0f);
    EXPECT_EQ(click.loops, 0);
    EXPECT_FLOAT_EQ(click.rate, 1.0f);
    EXPECT_GT(sm->soundID, 0);
    EXPECT_EQ(sm->fileID, sm->dic.at("UIBtn"));
    EXPECT_TRUE(sm->effectAudios.empty());

    sm->dic.erase("UIBtn");  // as if the packaged copy had failed to load
    // Without a packaged copy the click stays silent; it must not fall back to an effect channel,
    // so both counts are unchanged.
    sm->Play(SoundId::UIBtn);
    EXPECT_EQ(rec->Plays().size(), 1u);
    EXPECT_TRUE(sm->effectAudios.empty());
}

TEST_F(SoundManagerTest, CallbackRunsOnceAfterTheClipInGameTime) {
    const double length = sm->soundInfos[0].clip->length();  // BGM01
    ASSERT_GT(length, 10.0);
    int called = 0;
    sm->SetIsMusicOn(false);
    sm->Play(SoundId::BGM01, true, [&] { ++called; });
    EXPECT_TRUE(callbackLines.empty()) << "music switched off returns before the callback";

    // Switching music on starts the stored BGM01 but does not revive its callback: the single
    // callback line checked below belongs to the coin.
    sm->SetIsMusicOn(true);
    auto coin = std::find_if(sm->soundInfos.begin(), sm->soundInfos.end(),
                             [](const SoundInfo& i) { return i.id == SoundId::Coin; });
    const double coinLength = coin->clip->length();
    // At half speed a clip needs twice its length in steps. One of 0.4 s would be due after 0.8 s:
    // the first wait runs 45 steps (0.75 s) and must see no call, and six more steps (0.85 s) must
    // see exactly one.
    world.clock().SetTimeScale(0.5f);
    sm->Play(SoundId::Coin, false, [&] { ++called; });
    ASSERT_EQ(callbackLines.size(), 1u);
    EXPECT_EQ(callbackLines[0].rfind("AudioCallback:0.", 0), 0u) << callbackLines[0];
    Seconds(coinLength * 2 - 0.05);
    EXPECT_EQ(called, 0) << "waits in scaled time";
    Seconds(0.1);
    EXPECT_EQ(called, 1);
    // A further three seconds show that the callback does not repeat.
    Seconds(3.0);
    EXPECT_EQ(called, 1);

    // An id the catalog lacks plays nothing and never calls back.
    sm->soundInfos.erase(coin);
    rec->ClearCalls();
    sm->Play(SoundId::Coin, false, [&] { ++called; });
    Seconds(2.0);
    EXPECT_TRUE(rec->Plays().empty());
    EXPECT_EQ(called, 1);
}

TEST_F(SoundManagerTest, VolumeReachesTheMusicAndEveryEffectChannel) {
    sm->Play(SoundId::BGM01, true);
    // Looped so that both effects still hold their channels when the volume changes.
    sm->Play(SoundId::bomb, true);
    sm->Play(SoundId::win, true);
    sm->SetVolume(0.6f);
    EXPECT_FLOAT_EQ(sm->volume(), 0.6f);
    EXPECT_FLOAT_EQ(rec->VoiceLeft(MusicVoice()), 0.6f);
    for (auto* channel : sm->effectAudios) EXPECT_FLOAT_EQ(rec->VoiceLeft(channel->voice()), 0.6f);
}

TEST_F(SoundManagerTest, ReportsWhatItPlays) {
    sm->Play(SoundId::BGM01, true);
    sm->Play(SoundId::Coin);
    sm->Play(SoundId::UIBtn);
    sm->PauseMusic();
    // Each route is counted by itself: the music adds nothing to effectsPlayed, and the click adds
    // neither an effect nor a channel. Paused music is still reported by name.
    const auto audio = game::GameReport::Build(1, 1)["audio"];
    EXPECT_EQ(audio["backend"], "recording");
    EXPECT_EQ(audio["music"], "BGM01");
    EXPECT_EQ(audio["musicPaused"], true);
    EXPECT_EQ(audio["effectChannels"], 1);
    EXPECT_EQ(audio["effectsPlayed"], 1);
    EXPECT_EQ(audio["clicks"], 1);
}

TEST_F(SoundManagerTest, SwitchesLiveInTheSaveRecord) {
    // Written straight to the record and read back through the manager, which shows that the
    // getter does not rely on a stale copy of its own.
    AppData::instance().isVibration = false;
    EXPECT_FALSE(sm->isVibrationOn());
    sm->SetIsVibrationOn(true);
    sm->SetIsEffectOn(false);
    EXPECT_TRUE(AppData::instance().isVibration);
    EXPECT_FALSE(AppData::instance().isEffectOn);
}

}  // namespace

namespace {

// Puts the world in an inner scope so that the manager dies before the last check. The report must
// contain the audio section while the manager lives and lose it afterwards.
TEST(SoundManagerLife, ReportSectionGoesWithTheManager) {
    const auto savedAssets = engine::Paths::assets();
    const auto savedData = engine::Paths::dataDir();
    engine::Paths::SetAssets(GAME_SOURCE_DIR "/assets");
    engine::Paths::SetDataDir(fs::temp_directory_path() / ("sound_life_" + std::to_string(::getpid())));
    engine::PlayerPrefs::Unload();
    AppData::ResetInstance();
    {
        engine::World world;
        world.Service<engine::Audio>().UseBackend(std::make_unique<engine::RecordingAudioBackend>());
        engine::GameObject::Create("SoundManager").AddComponent<SoundManager>();
        EXPECT_TRUE(game::GameReport::Build(0, 0).contains("audio"));
    }
    AppData::ResetInstance();
    engine::PlayerPrefs::Unload();
    // Must come before the paths are restored: dataDir() is read at this point, and after the
    // restore it would name the saved directory, which would then be deleted.
    fs::remove_all(engine::Paths::dataDir());
    engine::Paths::SetAssets(savedAssets);
    engine::Paths::SetDataDir(savedData);
    EXPECT_FALSE(game::GameReport::Build(0, 0).contains("audio"));
}

}  // namespace
