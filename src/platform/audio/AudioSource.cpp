// SPDX-License-Identifier: MIT
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/scene/GameObject.h"

namespace engine {

// Plays one clip at a time for a scene object by forwarding calls to the backend of the world's
// Audio service. The voice is acquired by the first Play that gets past its checks, so until then
// the other calls do nothing or report false. Volume and looping are kept here and handed over
// with each Play.
Audio& AudioSource::audio() const { return world().Service<Audio>(); }

int AudioSource::EnsureVoice() {
    if (voice_ < 0) voice_ = audio().AcquireVoice();
    return voice_;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // The old sound is stopped before the clip is swapped; setting the same clip again leaves it
    // sounding.
    if (clip != clip_ && voice_ >= 0) audio().backend().Stop(voice_);
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // NaN is tested first because clamp would let it through.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (voice_ >= 0 && isPlaying()) audio().backend().SetVolume(voice_, volume_, volume_);
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    VoicePlay how;
    how.left = how.right = volume_;
    how.loops = loop_ ? -1 : 0;
    audio().backend().Play(EnsureVoice(), clip_->handle(), how);
}

void AudioSource::Stop() {
    if (voice_ >= 0) audio().backend().Stop(voice_);
}

void AudioSource::Pause() {
    if (voice_ >= 0) audio().backend().Pause(voice_);
}

void AudioSource::UnPause() {
    if (voice_ >= 0) audio().backend().Resume(voice_);
}

bool AudioSource::isPlaying() const { return voice_ >= 0 && audio().backend().IsPlaying(voice_); }

bool AudioSource::isPaused() const { return voice_ >= 0 && audio().backend().IsPaused(voice_); }

void AudioSource::OnDeactivated() { Stop(); }

void AudioSource::OnDestroyed() {
    if (voice_ >= 0) audio().ReleaseVoice(voice_);
    // With -1 back in place, a later Stop or Pause does not touch a voice that may have a new
    // owner.
    voice_ = -1;
}

}  // namespace engine
