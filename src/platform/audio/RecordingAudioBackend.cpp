// SPDX-License-Identifier: MIT
#include "platform/audio/RecordingAudioBackend.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "platform/audio/WavFile.h"

namespace engine {

// Simulates voices without a device: LoadClip reads only a WAV file's length, Play turns it into
// remaining time, and Update counts that down until the voice falls silent. Calls on valid voices
// change the voice first and then go through Record, which logs the resulting state when recording
// is on. Calls for voices beyond the count set by SetVoiceCount are ignored and not logged.
int RecordingAudioBackend::LoadClip(const std::filesystem::path& file, double& lengthSeconds, std::string& error) {
    const std::optional<double> length = WavFile::ReadLength(file, &error);
    if (!length) return 0;
    lengthSeconds = *length;
    // The stem is the name that the log and PlayCount use, so "Coin.wav" is counted as "Coin".
    clips_.push_back(Clip{file.stem().string(), lengthSeconds, true});
    return static_cast<int>(clips_.size()) - 1;
}

// Only marks the clip, so other handles keep their meaning and its name can still be read. New
// plays of it stay silent, while one already under way runs on.
void RecordingAudioBackend::FreeClip(int clip) {
    if (clip > 0 && clip < static_cast<int>(clips_.size())) clips_[static_cast<size_t>(clip)].live = false;
}

void RecordingAudioBackend::SetVoiceCount(int count) {
    if (count > static_cast<int>(voices_.size())) voices_.resize(static_cast<size_t>(count));
}

void RecordingAudioBackend::Play(int voice, int clip, const VoicePlay& how) {
    if (!Valid(voice)) return;
    Voice& v = voices_[static_cast<size_t>(voice)];
    // An unknown or freed clip silences the voice, yet the call is still logged, with an empty
    // clip name.
    const bool known = clip > 0 && clip < static_cast<int>(clips_.size()) && clips_[static_cast<size_t>(clip)].live;
    v.clip = known ? clip : 0;
    v.playing = known;
    v.paused = false;
    v.left = how.left;
    v.right = how.right;
    if (known) {
        const double rate = how.rate > 0.0f ? how.rate : 1.0;
        // A 2 second clip with 2 extra repeats at rate 1.5 lasts 2 * 3 / 1.5 = 4 seconds. Endless
        // loops get infinity, which Update can subtract from without ever reaching zero.
        v.remaining = how.loops < 0 ? std::numeric_limits<double>::infinity()
                                    : clips_[static_cast<size_t>(clip)].length * (how.loops + 1) / rate;
    }
    Record(AudioCall::Kind::Play, voice, &how);
}

void RecordingAudioBackend::Stop(int voice) {
    if (!Valid(voice)) return;
    voices_[static_cast<size_t>(voice)].playing = false;
    voices_[static_cast<size_t>(voice)].paused = false;
    Record(AudioCall::Kind::Stop, voice);
}

void RecordingAudioBackend::Pause(int voice) {
    if (!Valid(voice)) return;
    Voice& v = voices_[static_cast<size_t>(voice)];
    // An idle voice is not marked paused, though the call is logged all the same.
    if (v.playing) v.paused = true;
    Record(AudioCall::Kind::Pause, voice);
}

void RecordingAudioBackend::Resume(int voice) {
    if (!Valid(voice)) return;
    voices_[static_cast<size_t>(voice)].paused = false;
    Record(AudioCall::Kind::Resume, voice);
}

void RecordingAudioBackend::SetVolume(int voice, float left, float right) {
    if (!Valid(voice)) return;
    voices_[static_cast<size_t>(voice)].left = left;
    voices_[static_cast<size_t>(voice)].right = right;
    Record(AudioCall::Kind::Volume, voice);
}

bool RecordingAudioBackend::IsPlaying(int voice) const { return Valid(voice) && voices_[size_t(voice)].playing; }
bool RecordingAudioBackend::IsPaused(int voice) const {
    return Valid(voice) && voices_[size_t(voice)].playing && voices_[size_t(voice)].paused;
}

void RecordingAudioBackend::Update(double realSeconds) {
    now_ += realSeconds;
    for (Voice& v : voices_) {
        // Paused voices keep their remaining time, while the clock above moves on regardless.
        if (!v.playing || v.paused) continue;
        v.remaining -= realSeconds;
        if (v.remaining <= 0.0) v.playing = false;
    }
}

void RecordingAudioBackend::FinishAll() {
    for (Voice& v : voices_) {
        // Infinity marks an endless loop. Paused sounds with a finite time end here too.
        if (v.remaining != std::numeric_limits<double>::infinity()) v.playing = v.paused = false;
    }
}

std::vector<AudioCall> RecordingAudioBackend::Plays() const {
    std::vector<AudioCall> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
                 [](const AudioCall& c) { return c.kind == AudioCall::Kind::Play; });
    return out;
}

// Counts logged Play calls, whether or not the sound has ended, so ClearCalls resets it and it
// stays 0 with recording off.
int RecordingAudioBackend::PlayCount(std::string_view clip) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [clip](const AudioCall& c) {
        return c.kind == AudioCall::Kind::Play && c.clip == clip;
    }));
}

std::string RecordingAudioBackend::VoiceClip(int voice) const {
    return Valid(voice) ? ClipName(voices_[size_t(voice)].clip) : std::string();
}
float RecordingAudioBackend::VoiceLeft(int voice) const { return Valid(voice) ? voices_[size_t(voice)].left : 0.0f; }
float RecordingAudioBackend::VoiceRight(int voice) const { return Valid(voice) ? voices_[size_t(voice)].right : 0.0f; }

std::string RecordingAudioBackend::ClipName(int clip) const {
    return clip > 0 && clip < static_cast<int>(clips_.size()) ? clips_[size_t(clip)].name : std::string();
}

// Indexes the voice unchecked, so callers validate it first. Only Play passes its settings; the
// other kinds log 0 loops and rate 1. A Stop still names the clip, since stopping leaves it on the
// voice.
void RecordingAudioBackend::Record(AudioCall::Kind kind, int voice, const VoicePlay* how) {
    if (!record_) return;
    const Voice& v = voices_[size_t(voice)];
    AudioCall call{kind, voice, ClipName(v.clip), v.left, v.right, 0, 1.0f, now_};
    if (how) {
        call.loops = how->loops;
        call.rate = how->rate;
    }
    calls_.push_back(std::move(call));
}

}  // namespace engine
