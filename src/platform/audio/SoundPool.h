// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class Audio;

// The low-latency player for short packaged sounds: a fixed pool of streams on voices of
// its own, files loaded once and played by id. On a phone the system's native player
// fills this role; here it stands on the Audio service. Owned by whoever asked for the
// pool; its voices go back to Audio when it is destroyed.
class SoundPool {
public:
    // Packaged files live in this folder under the assets.
    static constexpr const char* kPackageFolder = "sounds";

    SoundPool(Audio& audio, int maxStreams);
    ~SoundPool();
    SoundPool(const SoundPool&) = delete;
    SoundPool& operator=(const SoundPool&) = delete;

    // Loads a packaged file ("SoundsEffect/Coin.wav"); its id, or 0 when it cannot be read.
    int Load(const std::filesystem::path& packagedFile);
    // Plays a loaded file: volumes 0 to 1 (a right volume of -1 means "as the left"),
    // a higher priority may take a stream from a lower one when all are busy, `loop` is
    // 0 for once, n for n repeats, -1 for ever, `rate` 0.5 to 2. The stream id, or 0 when
    // nothing plays (unknown id, or every stream busy with higher priorities).
    int Play(int fileId, float leftVolume, float rightVolume, int priority, int loop, float rate);
    void Stop(int streamId);
    void Pause(int streamId);
    void Resume(int streamId);
    bool IsPlaying(int streamId) const;
    // Length of one pass of a loaded file in seconds, 0 for an unknown id.
    double Length(int fileId) const;
    int maxStreams() const { return static_cast<int>(streams_.size()); }

private:
    struct Stream {
        int voice = -1;
        int id = 0;  // stream id playing here, 0 when idle
        int priority = 0;
        std::uint64_t started = 0;
    };
    const Stream* Find(int streamId) const;
    Stream* Find(int streamId) { return const_cast<Stream*>(static_cast<const SoundPool*>(this)->Find(streamId)); }

    Audio& audio_;
    std::vector<std::shared_ptr<AudioClip>> files_;  // by id - 1
    std::vector<Stream> streams_;
    int nextStream_ = 1;
    std::uint64_t plays_ = 0;
};

}  // namespace engine
