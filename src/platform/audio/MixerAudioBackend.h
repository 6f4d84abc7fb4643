// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// The device backend on SDL_mixer: short clips are decoded chunks (WAV or OGG) converted to
// the device format, voices are mixer channels. The device runs at the rate of the shipped
// sounds (setting "audio.rate", 22050 by default), so converting a clip only doubles its
// mono samples for the two speakers. Long clips (music) are not decoded at all: they stream
// from their file through SDL_mixer's one music stream, on whichever voice plays them.
// SDL_mixer is one per process, so only one of these can be open at a time; Open fails for
// a second one and the Audio service then falls back to a silent backend. Lives as long as
// its Audio service.
class MixerAudioBackend final : public AudioBackend {
public:
    ~MixerAudioBackend() override;

    // Opens the audio device (SDL's dummy driver works headless); false with a reason when
    // there is no device or the mixer is already open.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);

    std::string_view name() const override { return "mixer"; }
    int LoadClip(const std::filesystem::path& file, double& lengthSeconds, std::string& error) override;
    void FreeClip(int clip) override;
    void SetVoiceCount(int count) override;
    void Play(int voice, int clip, const VoicePlay& how) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float left, float right) override;
    bool IsPlaying(int voice) const override;
    bool IsPaused(int voice) const override;

private:
    MixerAudioBackend() = default;
    // Files above this size stream instead of being decoded into memory.
    static constexpr std::uintmax_t kStreamBytes = 256 * 1024;

    struct Clip {
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;  // a streamed clip
        double length = 0.0;
        // Copies played at another rate, by rate in hundredths; they own their samples.
        std::map<int, std::pair<std::vector<std::uint8_t>, Mix_Chunk*>> rates;
    };
    Mix_Chunk* ChunkAt(Clip& clip, float rate);
    bool ValidVoice(int voice) const { return voice >= 0 && voice < voiceCount_; }
    bool Streaming(int voice) const { return voice >= 0 && voice == streamVoice_; }

    int frequency_ = 0;
    int deviceChannels_ = 0;
    int voiceCount_ = 0;
    std::vector<bool> paused_;  // by voice
    int streamVoice_ = -1;      // the voice the music stream plays on, if any
    float streamVolume_ = 1.0f;
    std::vector<Clip> clips_{Clip{}};  // handle 0 is "no clip"
};

}  // namespace engine
