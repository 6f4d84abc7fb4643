// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/SoundPool.h"
#include "platform/prefs/Paths.h"
#include "platform/prefs/Settings.h"
#include "platform/scene/GameObject.h"

namespace {

using engine::Audio;
using engine::AudioCall;
using engine::AudioSource;
using engine::GameObject;
using engine::RecordingAudioBackend;

// Plays generated tones through AudioSource components and checks when they start, stop and
// change. Most tests swap in a recording backend, which logs the calls and lets sounds end as the
// world's frames pass, so no device is needed. The swap must come before the first LoadClip,
// because clips hold handles of the backend that loaded them. The AudioDevice tests at the end
// build their own world and let Audio choose its backend from the SDL environment variable.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio.UseBackend(std::make_unique<RecordingAudioBackend>());
        rec = audio.recording();
        half = audio.LoadClip(audiotest::WriteTone("half", 0.5));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use `half`
        // unchecked.
        ASSERT_TRUE(half);
    }
    // Frames of 1/60 s until `seconds` of real time have passed.
    void Run(double seconds) { world.Run(static_cast<long long>(seconds * 60.0 + 0.5)); }

    engine::World world;
    // Taken from the world, so it must be declared after it. The clip below is released before the
    // world because members are destroyed in reverse order.
    Audio& audio = world.Service<Audio>();
    RecordingAudioBackend* rec = nullptr;
    std::shared_ptr<engine::AudioClip> half;
};

// A second load of the same path returns the same object, and a missing file gives null. Once a
// clip exists, a change of backend is refused.
TEST_F(AudioTest, ClipsAreDecodedOnceAndNamedAfterTheirFile) {
    EXPECT_EQ(half->name(), "half");
    EXPECT_DOUBLE_EQ(half->length(), 0.5);
    EXPECT_EQ(audio.LoadClip(audiotest::ScratchDir() / "half.wav"), half);
    EXPECT_EQ(audio.LoadClip(audiotest::ScratchDir() / "nothing.wav"), nullptr);
    EXPECT_FALSE(audio.UseBackend(std::make_unique<RecordingAudioBackend>())) << "clips hold handles of the old one";
}

TEST_F(AudioTest, SourceStopsAtTheClipsEndUnlessLooping) {
    auto& source = GameObject::Create("s").AddComponent<AudioSource>();
    source.SetClip(half);
    source.SetVolume(0.4f);
    source.Play();
    ASSERT_TRUE(source.isPlaying());
    ASSERT_EQ(rec->Plays().size(), 1u);
    EXPECT_EQ(rec->Plays()[0].clip, "half");
    EXPECT_FLOAT_EQ(rec->Plays()[0].left, 0.4f);
    EXPECT_EQ(rec->Plays()[0].loops, 0);
    // Run(0.45) makes 27 frames and Run(0.1) another 6, so the checks fall at 0.45 s and 0.55 s,
    // either side of the clip's 0.5 s end.
    Run(0.45);
    EXPECT_TRUE(source.isPlaying());
    Run(0.1);
    EXPECT_FALSE(source.isPlaying());

    source.SetLoop(true);
    source.Play();
    Run(3.0);
    EXPECT_TRUE(source.isPlaying());
    // The backend is given the number of repeats: 0 plays the clip once, -1 repeats it without
    // end. 3 s cover six lengths of the clip.
    EXPECT_EQ(rec->Plays().back().loops, -1);
}

// A paused source still counts as playing. Its 2 s pause uses up none of the clip: 0.25 s before
// it and 0.2 s after make 0.45 s, still under way, and the last 0.1 s passes the end.
TEST_F(AudioTest, PausedSoundIsUnderWayAndKeepsItsPlace) {
    auto& source = GameObject::Create("s").AddComponent<AudioSource>();
    source.SetClip(half);
    source.Play();
    Run(0.25);
    source.Pause();
    Run(2.0);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    source.UnPause();
    EXPECT_FALSE(source.isPaused());
    Run(0.2);
    EXPECT_TRUE(source.isPlaying());
    Run(0.1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, RealTimeDrivesSoundsWhateverTheTimeScale) {
    auto& source = GameObject::Create("s").AddComponent<AudioSource>();
    source.SetClip(half);
    // 33 frames at this scale are only 0.044 s of game time, so a sound tied to scaled time would
    // still be playing at the check.
    world.clock().SetTimeScale(0.08f);
    source.Play();
    Run(0.55);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, ChangingClipStopsAndInactiveSourcesStaySilent) {
    auto other = audio.LoadClip(audiotest::WriteTone("other", 0.5, 880));
    GameObject& go = GameObject::Create("s");
    auto& source = go.AddComponent<AudioSource>();
    source.SetClip(half);
    source.Play();
    source.SetClip(other);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.clipName(), "other");

    // Started again so that the deactivation has a sound to stop. The later Play on the inactive
    // object must do nothing.
    source.Play();
    go.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_FALSE(source.isPlaying());
}

// Values are limited to 0 to 1. No frames run here, so the sound is still under way when the
// backend's voice is read.
TEST_F(AudioTest, VolumeIsClampedAndReachesASoundUnderWay) {
    auto& source = GameObject::Create("s").AddComponent<AudioSource>();
    source.SetClip(half);
    source.Play();
    source.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source.volume(), 0.0f);
    source.SetVolume(0.25f);
    EXPECT_FLOAT_EQ(rec->VoiceLeft(source.voice()), 0.25f);
    EXPECT_EQ(rec->calls().back().kind, AudioCall::Kind::Volume);
}

TEST_F(AudioTest, VoicesOfDestroyedSourcesAreReused) {
    GameObject& a = GameObject::Create("a");
    auto& first = a.AddComponent<AudioSource>();
    first.SetClip(half);
    first.Play();
    // Copied now because `first` dies with its object. The destroyed source's voice is checked
    // after the Step, then handed to the next source that plays.
    const int voice = first.voice();
    world.Destroy(&a);
    world.Step();
    EXPECT_FALSE(rec->IsPlaying(voice));
    auto& second = GameObject::Create("b").AddComponent<AudioSource>();
    second.SetClip(half);
    second.Play();
    EXPECT_EQ(second.voice(), voice);
}

TEST(AudioDevice, NoDeviceAtAllStillKeepsTime) {
    // A driver that does not exist stands for a machine without any sound device.
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because setenv may invalidate the pointer from getenv; afterwards
    // `before` only tells whether the variable was set.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    {
        engine::World world;
        Audio& audio = world.Service<Audio>();
        EXPECT_EQ(audio.backend().name(), "silent");
        auto clip = audio.LoadClip(audiotest::WriteTone("quiet", 0.25));
        ASSERT_TRUE(clip);
        auto& source = GameObject::Create("s").AddComponent<AudioSource>();
        source.SetClip(clip);
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        // 16 frames are about 0.267 s, just past the 0.25 s clip: the silent backend still ends
        // sounds on time.
        world.Run(16);
        EXPECT_FALSE(source.isPlaying());
    }
    // An unset variable is removed again rather than left empty, since SDL can tell the two apart.
    if (before) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

TEST(AudioDevice, MixerPlaysOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // headless unless someone asked for a driver
    engine::World world;
    Audio& audio = world.Service<Audio>();
    if (audio.backend().name() != "mixer") GTEST_SKIP() << "no SDL audio driver here";
    auto clip = audio.LoadClip(audiotest::WriteTone("mixed", 0.5));
    ASSERT_TRUE(clip);
    // The tolerance allows for rounding when the 22050 Hz tone is converted to another rate.
    EXPECT_NEAR(clip->length(), 0.5, 0.01) << "length after conversion to the device rate";
    auto& source = GameObject::Create("s").AddComponent<AudioSource>();
    source.SetClip(clip);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    source.Pause();
    EXPECT_TRUE(source.isPaused());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    // A long clip (music) streams from its file instead, behind the same controls.
    auto music = audio.LoadClip(audiotest::WriteTone("long", 10.0));
    ASSERT_TRUE(music);
    EXPECT_NEAR(music->length(), 10.0, 0.05);
    auto& player = GameObject::Create("m").AddComponent<AudioSource>();
    player.SetClip(music);
    player.SetLoop(true);
    player.Play();
    EXPECT_TRUE(player.isPlaying());
    player.Pause();
    EXPECT_TRUE(player.isPaused());
    player.UnPause();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FALSE(player.isPaused());
    source.Play();  // a short clip beside it on a voice of its own
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(source.isPlaying());
    // Stopping the stream must leave the short clip running, as the two do not share a voice.
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(source.isPlaying());
    source.Stop();

    // The short-sound player at another rate plays a resampled copy.
    const auto savedAssets = engine::Paths::assets();
    engine::Paths::SetAssets(audiotest::ScratchDir());
    std::filesystem::create_directories(audiotest::ScratchDir() / "sounds");
    // Overwriting is allowed because the folder belongs to the process, so a repeated run in the
    // same process finds the copy already there.
    std::filesystem::copy_file(audiotest::ScratchDir() / "mixed.wav", audiotest::ScratchDir() / "sounds/mixed.wav",
                               std::filesystem::copy_options::overwrite_existing);
    engine::SoundPool pool(audio, 2);
    const int file = pool.Load("mixed.wav");
    // Restored right after the load and before the ASSERT, so a failed load cannot leave the
    // scratch folder as the asset path for later tests.
    engine::Paths::SetAssets(savedAssets);
    ASSERT_GT(file, 0);
    const int fast = pool.Play(file, 1.0f, 0.5f, 1, 0, 2.0f);
    EXPECT_TRUE(pool.IsPlaying(fast));
    // Different from the first sound in its rate, its repeat and its zero volumes: a sound at
    // volume 0 still counts as playing. The pool was made for 2, so it need not displace the
    // first.
    const int slow = pool.Play(file, 0.0f, 0.0f, 1, 1, 0.5f);
    EXPECT_TRUE(pool.IsPlaying(slow));
    // Only one mixer per process: a second world plays silently instead of failing.
    engine::World second;
    EXPECT_EQ(second.Service<Audio>().backend().name(), "silent");
    // Makes the first world current again before the two are destroyed, `second` first.
    world.MakeCurrent();
}

}  // namespace
