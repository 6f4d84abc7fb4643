// SPDX-License-Identifier: MIT
#include "platform/audio/Audio.h"

#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/prefs/Settings.h"

namespace engine {

// Gives one World its sound backend, a cache of decoded clips and a pool of voice numbers. The
// backend is opened by the first call that needs it, usually LoadClip or AcquireVoice, so
// UseBackend has to come before them. From then on it is updated once a frame in the Input phase.
Audio::Audio(World& world) : world_(world) {
    // Simulated voices keep real time, as a device would, whatever the game's time scale.
    phaseHandler_ = world_.AddPhaseHandler(FramePhase::Input, [this] {
        if (backend_) backend_->Update(world_.clock().unscaledDeltaTime());
    });
}

Audio::~Audio() {
    // The handler captures `this`, so it goes first; the clips are then freed while their backend
    // still exists.
    world_.RemovePhaseHandler(phaseHandler_);
    if (backend_) {
        for (auto& [path, clip] : clips_) backend_->FreeClip(clip->handle());
    }
}

AudioBackend& Audio::backend() {
    used_ = true;
    if (backend_) return *backend_;
    const std::string kind = Settings::Get().GetString("audio.backend", "mixer");
    if (kind == "recording") {
        backend_ = std::make_unique<RecordingAudioBackend>(true);
    } else if (kind == "silent") {
        backend_ = std::make_unique<RecordingAudioBackend>(false);
    } else {
        if (kind != "mixer") LogWarning("Audio: unknown backend \"" + kind + "\", using the mixer");
        std::string error;
        backend_ = MixerAudioBackend::Open(error);
        if (!backend_) {
            LogWarning("Audio: no sound device (" + error + "), playing silently");
            backend_ = std::make_unique<RecordingAudioBackend>(false);
        }
    }
    return *backend_;
}

bool Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return false;
    // Clip handles and voice numbers belong to the backend that issued them. voiceCount_ never
    // shrinks, so released voices still block the change, while merely having called backend()
    // does not.
    if (used_ && (!clips_.empty() || voiceCount_ > 0)) {
        LogError("Audio: the backend cannot change once sounds are loaded");
        return false;
    }
    backend_ = std::move(backend);
    used_ = true;
    return true;
}

// Does not open a backend, so it is null before first use.
RecordingAudioBackend* Audio::recording() { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }

std::shared_ptr<AudioClip> Audio::LoadClip(const std::filesystem::path& file) {
    const std::filesystem::path full = file.is_absolute() ? file : Paths::assets() / file;
    // Normalized as text, so "sfx/../hit.wav" and "hit.wav" share one entry.
    const std::string key = full.lexically_normal().string();
    if (auto found = clips_.find(key); found != clips_.end()) return found->second;
    double length = 0.0;
    std::string error;
    const int handle = backend().LoadClip(full, length, error);
    // Handle 0 means failure. Nothing is cached then, so a later call tries the file again.
    if (handle == 0) {
        LogError("Audio: cannot load " + key + ": " + error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(full.stem().string(), length, handle);
    clips_.emplace(key, clip);
    return clip;
}

int Audio::AcquireVoice() {
    AudioBackend& b = backend();
    if (!freeVoices_.empty()) {
        const int voice = freeVoices_.back();
        freeVoices_.pop_back();
        return voice;
    }
    // Grows only when no released voice is left: going from 3 to 4 voices hands out number 3.
    b.SetVoiceCount(++voiceCount_);
    return voiceCount_ - 1;
}

void Audio::ReleaseVoice(int voice) {
    if (voice < 0 || voice >= voiceCount_) return;
    // Stopped before it returns to the pool, so the next owner does not inherit a playing sound.
    // Release a voice once per acquire, as the list takes the number each time.
    backend().Stop(voice);
    freeVoices_.push_back(voice);
}

}  // namespace engine
