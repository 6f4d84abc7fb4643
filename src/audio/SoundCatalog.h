// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "audio/SoundInfo.h"
#include "core/Enums.h"

namespace engine {
class Audio;
}

namespace game {

// One line of the catalog file before its clip is decoded.
struct SoundEntry {
    Enums::SoundId id = Enums::SoundId::BGM01;
    Enums::SoundType type = Enums::SoundType::SoundEffect;
    std::string clip;
    // The clip's file under the assets: music in "sounds/Music/", effects in the packaged
    // folder "sounds/SoundsEffect/", named after the clip with ".wav".
    std::filesystem::path file;
};

// Reads the sound catalog, assets/audio/catalog.json:
//   {"sounds": [{"id": "Coin", "type": "SoundEffect", "clip": "Coin"}, ...]}
// Every bad entry is reported with the file and its place in the list and left out; the
// rest still load, so one typo silences one sound and nothing else. Stateless.
class SoundCatalog {
public:
    static constexpr const char* kFile = "audio/catalog.json";

    static std::filesystem::path FileOf(Enums::SoundType type, const std::string& clip);
    static std::vector<SoundEntry> Read(const std::filesystem::path& file, std::vector<std::string>& errors);
    // Reads the file and decodes every clip through `audio`; entries whose clip cannot be
    // decoded are reported and left out.
    static std::vector<SoundInfo> Load(const std::filesystem::path& file, engine::Audio& audio,
                                       std::vector<std::string>& errors);
    // The asset check: the catalog under `assets` lists every sound id, and every clip
    // file decodes as WAV to a sound that is not silent. Adds one line per problem and
    // returns how many there were.
    static int Check(const std::filesystem::path& assets, std::vector<std::string>& errors);
};

}  // namespace game
