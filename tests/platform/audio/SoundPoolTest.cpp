// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/SoundPool.h"
#include "platform/prefs/Paths.h"

namespace {

using engine::Audio;
using engine::RecordingAudioBackend;
using engine::SoundPool;

// Checks loading, playback arguments and stream replacement of the pool against a recording
// backend. The fixture points the asset root at a scratch folder, puts a 0.2 second tone under
// sounds/fx and installs the backend in the world's Audio service. Each test makes its own pool on
// that service, reads what was played through rec, and moves time on with world.Run where a sound
// has to end.
class SoundPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedAssets = engine::Paths::assets();
        engine::Paths::SetAssets(audiotest::ScratchDir());
        std::filesystem::create_directories(audiotest::ScratchDir() / "sounds" / "fx");
        audiotest::WriteTone("click", 0.2);
        // WriteTone leaves its file at the top of the scratch folder, while the pool is asked for
        // "fx/click.wav" below sounds.
        std::filesystem::rename(audiotest::ScratchDir() / "click.wav", audiotest::ScratchDir() / "sounds/fx/click.wav");
        audio.UseBackend(std::make_unique<RecordingAudioBackend>());
        // Fetched after UseBackend so that it points at the backend just installed; ownership went
        // to the service with the move.
        rec = audio.recording();
    }
    void TearDown() override { engine::Paths::SetAssets(savedAssets); }

    std::filesystem::path savedAssets;
    engine::World world;
    Audio& audio = world.Service<Audio>();
    RecordingAudioBackend* rec = nullptr;
};

TEST_F(SoundPoolTest, LoadsPackagedFilesOnly) {
    SoundPool pool(audio, 4);
    EXPECT_EQ(pool.maxStreams(), 4);
    const int id = pool.Load("fx/click.wav");
    EXPECT_GT(id, 0);
    EXPECT_DOUBLE_EQ(pool.Length(id), 0.2);
    for (const char* bad : {"fx/missing.wav", "../sounds/fx/click.wav", "/etc/passwd", ""})
        EXPECT_EQ(pool.Load(bad), 0) << bad;
}

TEST_F(SoundPoolTest, PlaysWithItsArguments) {
    SoundPool pool(audio, 4);
    const int id = pool.Load("fx/click.wav");
    const int stream = pool.Play(id, 0.7f, -1.0f, 1, 2, 1.5f);
    ASSERT_GT(stream, 0);
    EXPECT_TRUE(pool.IsPlaying(stream));
    const auto play = rec->Plays().back();
    EXPECT_EQ(play.clip, "click");
    EXPECT_FLOAT_EQ(play.left, 0.7f);
    EXPECT_FLOAT_EQ(play.right, 0.7f) << "-1 means as the left";
    EXPECT_EQ(play.loops, 2);
    EXPECT_FLOAT_EQ(play.rate, 1.5f);
    // Three passes at 1.5 times the speed: 0.4 s.
    world.Run(23);
    // The two runs bracket the end of the sound: still playing after 23 frames, over after 25.
    EXPECT_TRUE(pool.IsPlaying(stream));
    world.Run(2);
    EXPECT_FALSE(pool.IsPlaying(stream));

    // Left volume 2.0 is cut to 1.0 and rate 9.0 to 2.0, while right volume 0.1 is in range and
    // passes unchanged.
    pool.Play(id, 2.0f, 0.1f, 0, 0, 9.0f);
    EXPECT_FLOAT_EQ(rec->Plays().back().left, 1.0f);
    EXPECT_FLOAT_EQ(rec->Plays().back().right, 0.1f);
    EXPECT_FLOAT_EQ(rec->Plays().back().rate, 2.0f);
    // 0 is what a failed Load returns, so playing it must give stream 0, as must an id that this
    // pool never handed out.
    EXPECT_EQ(pool.Play(0, 1, 1, 0, 0, 1), 0);
    EXPECT_EQ(pool.Play(id + 1, 1, 1, 0, 0, 1), 0);
}

TEST_F(SoundPoolTest, FullPoolGivesWayToEqualOrHigherPriority) {
    SoundPool pool(audio, 2);
    const int id = pool.Load("fx/click.wav");
    // A loop count of -1 keeps both streams playing, so the two places stay taken until something
    // replaces or stops them.
    const int a = pool.Play(id, 1, 1, 1, -1, 1);
    const int b = pool.Play(id, 1, 1, 2, -1, 1);
    EXPECT_EQ(pool.Play(id, 1, 1, 0, 0, 1), 0) << "lower than every stream";
    // Priority 1 only equals that of the first stream, which is enough to take its place; priority
    // 0 above was below both.
    const int c = pool.Play(id, 1, 1, 1, 0, 1);
    ASSERT_GT(c, 0);
    EXPECT_FALSE(pool.IsPlaying(a)) << "the lowest priority gave way";
    EXPECT_TRUE(pool.IsPlaying(b));
    pool.Stop(b);
    EXPECT_FALSE(pool.IsPlaying(b));
    EXPECT_GT(pool.Play(id, 1, 1, 0, 0, 1), 0) << "a stopped stream is free again";
}

}  // namespace
