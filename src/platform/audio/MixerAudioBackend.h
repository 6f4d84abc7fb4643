// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// The device backend on SDL_mixer: clips are decoded chunks (WAV or OGG) converted to the
// device format, voices are mixer channels. SDL_mixer is one per process, so only one of
// these can be open at a time; Open fails for a second one and the Audio service then
// falls back to a silent backend. Lives as long as its Audio service.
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
    struct Clip {
        Mix_Chunk* chunk = nullptr;
        double length = 0.0;
        // Copies played at another rate, by rate in hundredths; they own their samples.
        std::map<int, std::pair<std::vector<std::uint8_t>, Mix_Chunk*>> rates;
    };
    Mix_Chunk* ChunkAt(Clip& clip, float rate);
    bool ValidVoice(int voice) const { return voice >= 0 && voice < voiceCount_; }

    int frequency_ = 0;
    int deviceChannels_ = 0;
    int voiceCount_ = 0;
    std::vector<Clip> clips_{Clip{}};  // handle 0 is "no clip"
};

}  // namespace engine
