// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundInfo.h"
#include "core/MonoSingleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundPool.h"

// Plays every sound of the game by its identifier: one looping music channel on the child
// "MusicRoot", effect channels on the child "EffectRoot" made as they are needed, and the
// short-sound player for the button click. It also fronts the sound, music and vibration
// switches of the save record. One per game, kept across scene loads.
//
// Effect channels are bounded: with all of them busy the one whose sound started first
// is taken over, so an effect asked for every frame (the move counter's warning) cannot
// grow them without end.
class SoundManager : public MonoSingleton<SoundManager> {
public:
    static constexpr int kMaxEffectChannels = 24;
    static constexpr int kNativeStreams = 16;
    static constexpr float kMusicVolume = 0.3f;
    static constexpr const char* kNativeFolder = "SoundsEffect/";

    // The catalog, searched in order. Loaded from the assets when the scene sets none.
    std::vector<SoundInfo> soundInfos;
    engine::GameObject* musicRoot = nullptr;
    engine::AudioSource* musicAudio = nullptr;
    engine::GameObject* effectRoot = nullptr;
    std::vector<engine::AudioSource*> effectAudios;
    // Last id the short-sound player gave for a load, then the id of the clip played there.
    std::int32_t fileID = 0;
    // Stream id of the short-sound player's last play.
    std::int32_t soundID = 0;
    // Path of the last file given to the short-sound player.
    std::string soundName;
    // Clip name to the short-sound player's file id.
    std::map<std::string, std::int32_t> dic;

    // Plays sound `id` (looping if `isLoop`, for effects); `callback`, when given, is called
    // once after the clip's length in game seconds. Unknown ids play nothing.
    void Play(Enums::SoundId id, bool isLoop = false, std::function<void()> callback = {});
    void PauseMusic();
    // Resumes the music if it is under way, else starts it.
    void UnPauseMusic();

    // The switches, read from and written to the save record.
    float volume() const;
    void SetVolume(float value);
    bool isMusicOn() const;
    void SetIsMusicOn(bool on);
    bool isEffectOn() const;
    void SetIsEffectOn(bool on);
    bool isVibrationOn() const;
    void SetIsVibrationOn(bool on);

    // Replaces the catalog from a file (relative paths under the assets); false, with
    // every problem logged, when any entry was bad.
    bool LoadCatalog(const std::filesystem::path& file = "audio/catalog.json");
    // The short-sound player, made at Start.
    engine::SoundPool* soundPool() const { return soundPool_.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const SoundInfo* Find(Enums::SoundId id) const;
    engine::AudioSource& TakeEffectChannel(std::size_t& index);

    std::unique_ptr<engine::SoundPool> soundPool_;
    std::vector<std::uint64_t> effectStarted_;  // per effect channel: order its sound began
    std::uint64_t effectPlays_ = 0;
    std::uint64_t clicks_ = 0;
    int reportHandle_ = 0;
};
