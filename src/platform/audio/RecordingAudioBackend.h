// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

// One call that reached the backend, as tests read it back.
struct AudioCall {
    enum class Kind { Play, Stop, Pause, Resume, Volume };
    Kind kind = Kind::Play;
    int voice = -1;
    std::string clip;  // clip name on the voice at the time of the call
    float left = 0.0f;
    float right = 0.0f;
    int loops = 0;
    float rate = 1.0f;
    double time = 0.0;  // simulated seconds since the backend was made
};

// A backend without a device: voices keep time from Update and fall silent when their
// clip has run its length, so "is it playing" behaves as on a device. With recording on
// it keeps every call for tests; the game uses it with recording off when there is no
// audio device at all. Clips are read as WAV files for their lengths only.
class RecordingAudioBackend final : public AudioBackend {
public:
    explicit RecordingAudioBackend(bool record = true) : record_(record) {}

    std::string_view name() const override { return record_ ? "recording" : "silent"; }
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
    void Update(double realSeconds) override;

    // Calls so far, oldest first.
    const std::vector<AudioCall>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    std::vector<AudioCall> Plays() const;
    int PlayCount(std::string_view clip) const;
    // State of a voice now.
    std::string VoiceClip(int voice) const;
    float VoiceLeft(int voice) const;
    float VoiceRight(int voice) const;
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    // Ends every sound that is not looping for ever, as if its time had run out.
    void FinishAll();
    double now() const { return now_; }

private:
    struct Clip {
        std::string name;
        double length = 0.0;
        bool live = false;
    };
    struct Voice {
        int clip = 0;
        bool playing = false;
        bool paused = false;
        double remaining = 0.0;
        float left = 1.0f;
        float right = 1.0f;
    };
    bool Valid(int voice) const { return voice >= 0 && voice < static_cast<int>(voices_.size()); }
    void Record(AudioCall::Kind kind, int voice, const VoicePlay* how = nullptr);
    std::string ClipName(int clip) const;

    bool record_;
    double now_ = 0.0;
    std::vector<Clip> clips_{Clip{}};  // handle 0 is "no clip"
    std::vector<Voice> voices_;
    std::vector<AudioCall> calls_;
};

}  // namespace engine
