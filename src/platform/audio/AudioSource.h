// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace engine {

class Audio;

// A channel on a scene object that plays one clip at a time: the music channel and the
// effect channels are these. It takes a voice from the world's Audio on first use and
// gives it back when destroyed; deactivating its object stops it.
class AudioSource final : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops what is playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // The clip's name, empty when there is none.
    std::string clipName() const { return clip_ ? clip_->name() : std::string(); }

    float volume() const { return volume_; }
    // 0 to 1; takes effect at once on a sound under way.
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // Starts the clip from its beginning (nothing without a clip or while inactive).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // A sound is under way: sounding, or paused and waiting to go on.
    bool isPlaying() const;
    bool isPaused() const;

    // The voice this channel plays on, -1 before its first use.
    int voice() const { return voice_; }

protected:
    void OnDeactivated() override;
    void OnDestroyed() override;

private:
    Audio& audio() const;
    int EnsureVoice();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    int voice_ = -1;
};

}  // namespace engine
