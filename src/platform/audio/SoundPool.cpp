// SPDX-License-Identifier: MIT
#include "platform/audio/SoundPool.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/log/Log.h"

namespace engine {

namespace {
// Plays short packaged sounds on a fixed set of streams, each holding one voice from the Audio
// service for the pool's whole life. Load turns a file into a file id, and Play turns that into a
// stream id that the control calls look up. When no stream is free, Play takes over the least
// important one, and the id of the sound it held stops matching anything.
float Volume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

SoundPool::SoundPool(Audio& audio, int maxStreams) : audio_(audio) {
    // At least one stream exists, so Play has a candidate even when all are busy.
    streams_.resize(static_cast<size_t>(std::max(1, maxStreams)));
    for (Stream& s : streams_) s.voice = audio_.AcquireVoice();
}

SoundPool::~SoundPool() {
    for (const Stream& s : streams_) audio_.ReleaseVoice(s.voice);
}

int SoundPool::Load(const std::filesystem::path& packagedFile) {
    // Packaged names are relative; anything that climbs out of the package is refused.
    for (const auto& part : packagedFile) {
        if (part == "..") {
            LogError("SoundPool: refusing path outside the package: " + packagedFile.string());
            return 0;
        }
    }
    if (packagedFile.empty() || packagedFile.is_absolute()) {
        LogError("SoundPool: not a packaged path: " + packagedFile.string());
        return 0;
    }
    auto clip = audio_.LoadClip(std::filesystem::path(kPackageFolder) / packagedFile);
    if (!clip) return 0;
    files_.push_back(std::move(clip));
    // Ids are the position plus one, which leaves 0 for failure; lookups subtract the one again.
    return static_cast<int>(files_.size());
}

int SoundPool::Play(int fileId, float leftVolume, float rightVolume, int priority, int loop, float rate) {
    if (fileId <= 0 || fileId > static_cast<int>(files_.size())) return 0;
    AudioBackend& backend = audio_.backend();
    // An idle stream first; else the lowest priority, oldest first, if not above ours.
    Stream* pick = nullptr;
    for (Stream& s : streams_) {
        // Sounds that end by themselves keep their id, so the backend is asked too. A paused sound
        // counts as playing and is not treated as idle.
        if (s.id == 0 || !backend.IsPlaying(s.voice)) {
            pick = &s;
            break;
        }
    }
    if (!pick) {
        for (Stream& s : streams_) {
            if (!pick || s.priority < pick->priority || (s.priority == pick->priority && s.started < pick->started))
                pick = &s;
        }
        // Equal priority gives way. With priorities 1, 0 and 0 started 5th, 7th and 6th, a new
        // sound of priority 0 replaces the one started 6th.
        if (pick->priority > priority) return 0;
    }
    VoicePlay how;
    how.left = Volume(leftVolume);
    // A right volume of exactly -1 means the same as the left.
    how.right = rightVolume == -1.0f ? how.left : Volume(rightVolume);
    how.loops = loop < 0 ? -1 : loop;
    how.rate = std::isnan(rate) ? 1.0f : std::clamp(rate, 0.5f, 2.0f);
    backend.Play(pick->voice, files_[size_t(fileId - 1)]->handle(), how);
    pick->id = nextStream_++;
    pick->priority = priority;
    pick->started = ++plays_;
    return pick->id;
}

const SoundPool::Stream* SoundPool::Find(int streamId) const {
    // Idle streams carry id 0, so looking up 0 would match one of them.
    if (streamId <= 0) return nullptr;
    for (const Stream& s : streams_) {
        if (s.id == streamId) return &s;
    }
    return nullptr;
}

void SoundPool::Stop(int streamId) {
    if (Stream* s = Find(streamId)) {
        audio_.backend().Stop(s->voice);
        s->id = 0;
    }
}

void SoundPool::Pause(int streamId) {
    if (Stream* s = Find(streamId)) audio_.backend().Pause(s->voice);
}

void SoundPool::Resume(int streamId) {
    if (Stream* s = Find(streamId)) audio_.backend().Resume(s->voice);
}

bool SoundPool::IsPlaying(int streamId) const {
    const Stream* s = Find(streamId);
    return s && audio_.backend().IsPlaying(s->voice);
}

double SoundPool::Length(int fileId) const {
    return fileId > 0 && fileId <= static_cast<int>(files_.size()) ? files_[size_t(fileId - 1)]->length() : 0.0;
}

}  // namespace engine
