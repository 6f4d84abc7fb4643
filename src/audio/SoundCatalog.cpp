// SPDX-License-Identifier: MIT
#include "audio/SoundCatalog.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "core/EnumNames.h"
#include "platform/audio/Audio.h"
#include "platform/audio/WavFile.h"
#include "platform/json/JsonReader.h"
#include "platform/prefs/Paths.h"

namespace game {

namespace {

// Turns the catalog file into playable sounds in two stages: Read checks the JSON entry by entry
// and yields names and paths, then Load has the audio service decode the clip behind each one.
// Check reuses Read but decodes through WavFile and also looks for sound ids without an entry.
// Problems are appended to the caller's error list and nothing is thrown on purpose, so a caller
// must look there to tell a short result from a full one. The name test here keeps a clip inside
// its folder: "Coin" passes, while "../Coin", ".Coin" and an empty name fail.
bool IsPlainName(const std::string& name) {
    // Clip names become file names: no folders, no climbing out, nothing hidden.
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    // The unsigned type matters: std::isalnum is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    for (unsigned char c : name) {
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
    }
    return true;
}

}  // namespace

// The path is relative to the assets folder, so callers put that folder in front when they open
// the file themselves.
std::filesystem::path SoundCatalog::FileOf(Enums::SoundType type, const std::string& clip) {
    const char* folder = type == Enums::SoundType::SoundMusic ? "Music" : "SoundsEffect";
    return std::filesystem::path("sounds") / folder / (clip + ".wav");
}

std::vector<SoundEntry> SoundCatalog::Read(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::vector<SoundEntry> entries;
    const std::string where = file.string();
    // With an error code, exists() returns false on a file system error instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        errors.push_back(where + ": cannot open the sound catalog");
        return entries;
    }
    std::string error;
    const nlohmann::json doc = engine::ReadJsonFile(file, &error);
    if (doc.is_discarded()) {
        errors.push_back(where + ": " + error);
        return entries;
    }
    // The order matters: operator[] on a const JSON object must not be used with a missing key, so
    // contains() comes first.
    if (!doc.is_object() || !doc.contains("sounds") || !doc["sounds"].is_array()) {
        errors.push_back(where + ": expected an object with a \"sounds\" list");
        return entries;
    }
    std::set<Enums::SoundId> seen;
    std::set<std::string> clips;
    int index = 0;
    for (const auto& item : doc["sounds"]) {
        // The index advances before any check can skip the entry, so messages give the real
        // position in the file, counted from 0.
        const std::string at = where + ": sounds[" + std::to_string(index++) + "]: ";
        if (!item.is_object()) {
            errors.push_back(at + "not an object");
            continue;
        }
        // A missing key and a value that is not a string both come back as empty text.
        const auto text = [&](const char* key) {
            auto it = item.find(key);
            return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        const std::string idName = text("id"), typeName = text("type"), clip = text("clip");
        const auto id = ParseEnum<Enums::SoundId>(idName);
        if (!id) {
            errors.push_back(at + "unknown sound id \"" + idName + "\"");
            continue;
        }
        const auto type = ParseEnum<Enums::SoundType>(typeName);
        if (!type) {
            errors.push_back(at + "unknown sound type \"" + typeName + "\" (SoundMusic or SoundEffect)");
            continue;
        }
        if (!IsPlainName(clip)) {
            errors.push_back(at + "bad clip name \"" + clip + "\"");
            continue;
        }
        // An id is claimed only after id, type and clip name have passed, so a malformed entry
        // does not block a later good one with the same id.
        if (!seen.insert(*id).second) {
            errors.push_back(at + "sound id " + idName + " listed twice; the first entry counts");
            continue;
        }
        if (!clips.insert(clip).second) {
            errors.push_back(at + "clip \"" + clip + "\" listed twice");
            continue;
        }
        // An unknown key is reported, but the entry is still kept.
        for (const auto& [key, value] : item.items()) {
            if (key != "id" && key != "type" && key != "clip") errors.push_back(at + "unknown key \"" + key + "\"");
        }
        entries.push_back(SoundEntry{*id, *type, clip, FileOf(*type, clip)});
    }
    return entries;
}

std::vector<SoundInfo> SoundCatalog::Load(const std::filesystem::path& file, engine::Audio& audio,
                                          std::vector<std::string>& errors) {
    std::vector<SoundInfo> infos;
    for (const SoundEntry& entry : Read(file, errors)) {
        auto clip = audio.LoadClip(entry.file);
        if (!clip) {
            errors.push_back(file.string() + ": clip \"" + entry.clip + "\" cannot be read from " +
                             (engine::Paths::assets() / entry.file).string());
            continue;
        }
        infos.push_back(SoundInfo{entry.id, entry.type, std::move(clip)});
    }
    return infos;
}

int SoundCatalog::Check(const std::filesystem::path& assets, std::vector<std::string>& errors) {
    // The list may already hold lines from other checks, so only the growth from here on is
    // counted.
    const std::size_t before = errors.size();
    const std::filesystem::path file = assets / kFile;
    const auto entries = Read(file, errors);
    for (const auto& item : EnumEntries(Enums::SoundId{})) {
        const bool listed =
            std::any_of(entries.begin(), entries.end(), [&](const SoundEntry& e) { return e.id == item.value; });
        if (!listed) errors.push_back(file.string() + ": sound id " + std::string(item.name) + " has no entry");
    }
    for (const SoundEntry& entry : entries) {
        std::string why;
        // A file that decodes must also reach a peak of 256: 255 is reported as silent, 256
        // passes.
        const auto wav = engine::WavFile::Read(assets / entry.file, &why);
        if (!wav) {
            errors.push_back((assets / entry.file).string() + ": " + why);
        } else if (wav->Peak() < 256) {
            errors.push_back((assets / entry.file).string() + ": silent");
        }
    }
    return static_cast<int>(errors.size() - before);
}

}  // namespace game
