// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/World.h"

namespace engine {

class RecordingAudioBackend;

// The sound device of one World: its backend, the clips it has decoded and the voices it
// hands out to audio sources and short-sound players. Made on first use through
// World::Service<Audio>() and gone with the World.
//
// The backend is picked on first need from the setting "audio.backend": "mixer" (the
// default: SDL_mixer, which SDL's dummy driver serves headless), "silent" or "recording".
// When the device cannot be opened the game goes on with the silent backend, whose voices
// still keep time, so nothing above it can tell.
class Audio final : public WorldService {
public:
    explicit Audio(World& world);
    ~Audio() override;

    AudioBackend& backend();
    // Puts in another backend; only before any clip or voice was taken (false after).
    bool UseBackend(std::unique_ptr<AudioBackend> backend);
    // The backend if it records (tests), else null.
    RecordingAudioBackend* recording();

    // Decodes a file once and shares it; a relative path is taken under the assets folder.
    // Null, with the file and reason in the log, when it cannot be read.
    std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file);

    // Voices for audio sources and short-sound players.
    int AcquireVoice();
    void ReleaseVoice(int voice);

private:
    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    bool used_ = false;
    int phaseHandler_ = 0;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::vector<int> freeVoices_;
    int voiceCount_ = 0;
};

}  // namespace engine
