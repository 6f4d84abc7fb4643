// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// How one sound is started on a voice.
struct VoicePlay {
    float left = 1.0f;   // 0 to 1
    float right = 1.0f;  // 0 to 1
    int loops = 0;       // extra repeats after the first pass; -1 repeats for ever
    float rate = 1.0f;   // playback speed, 0.5 to 2
};

// What the engine's audio needs from a sound device: decoded clips and numbered voices
// that each play one clip at a time. Voices are numbered from 0; the Audio service hands
// them out to audio sources and to the short-sound player. One backend per Audio service,
// living as long as it.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    // Decodes a file: a handle above 0 and its length in seconds, or 0 with a reason.
    virtual int LoadClip(const std::filesystem::path& file, double& lengthSeconds, std::string& error) = 0;
    virtual void FreeClip(int clip) = 0;
    // Makes voices 0 .. count-1 available (count never shrinks).
    virtual void SetVoiceCount(int count) = 0;

    virtual void Play(int voice, int clip, const VoicePlay& how) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float left, float right) = 0;
    // A sound is under way on the voice, sounding or paused.
    virtual bool IsPlaying(int voice) const = 0;
    virtual bool IsPaused(int voice) const = 0;

    // Called once a frame with the real time that passed; simulated backends use it to end
    // sounds, device backends need nothing.
    virtual void Update(double /*realSeconds*/) {}
};

}  // namespace engine
