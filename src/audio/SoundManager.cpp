// SPDX-License-Identifier: MIT
#include "audio/SoundManager.h"

#include <sstream>

#include "audio/SoundCatalog.h"
#include "core/AppData.h"
#include "core/GameReport.h"
#include "platform/audio/Audio.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"

namespace {

// Routes each request to play a sound by its catalog entry: music to one looping source, the
// button click to the short-sound pool, other effects to a growing set of reusable sources. Awake
// builds the sources and makes sure there is a catalog, which Start then needs to load the effect
// clips into the pool. The switches live in AppData and are read at each request. This coroutine
// serves the end-of-sound callback; it takes the callback by value, so the callable survives the
// wait in the coroutine's own frame.
engine::Routine CallBackAfter(float seconds, std::function<void()> callback) {
    std::ostringstream line;
    line << "AudioCallback:" << seconds;
    engine::LogInfo(line.str());
    co_await engine::WaitForSeconds{seconds};
    callback();
}

}  // namespace

void SoundManager::Awake() {
    musicRoot = &engine::GameObject::Create(world(), "MusicRoot", &transform());
    musicRoot->transform().SetLocalPosition(glm::vec3(0.0f));
    musicAudio = &musicRoot->AddComponent<engine::AudioSource>();
    musicAudio->SetLoop(true);
    effectRoot = &engine::GameObject::Create(world(), "EffectRoot", &transform());
    effectRoot->transform().SetLocalPosition(glm::vec3(0.0f));
    // A list that was filled beforehand is left as it is.
    if (soundInfos.empty()) LoadCatalog();
    reportHandle_ = game::GameReport::Register("audio", [this] {
        nlohmann::ordered_json section;
        section["backend"] = std::string(world().Service<engine::Audio>().backend().name());
        section["music"] = musicAudio->clipName();
        // Playing and paused are tested separately because a paused source may still count as
        // playing; UnPauseMusic relies on the same distinction.
        section["musicPlaying"] = musicAudio->isPlaying() && !musicAudio->isPaused();
        section["musicPaused"] = musicAudio->isPaused();
        section["effectChannels"] = effectAudios.size();
        section["effectsPlayed"] = effectPlays_;
        section["clicks"] = clicks_;
        section["isMusicOn"] = isMusicOn();
        section["isEffectOn"] = isEffectOn();
        return section;
    });
}

// The report function registered in Awake captures this, so it must not outlive the manager.
void SoundManager::OnDestroy() { game::GameReport::Unregister(reportHandle_); }

void SoundManager::Start() {
    soundPool_ = std::make_unique<engine::SoundPool>(world().Service<engine::Audio>(), kNativeStreams);
    for (const SoundInfo& info : soundInfos) {
        // Music never enters the pool, and an entry without a clip has no name to load by.
        if (info.type != Enums::SoundType::SoundEffect || !info.clip) continue;
        soundName = kNativeFolder + info.clip->name() + ".wav";
        fileID = soundPool_->Load(soundName);
        // An id of 0 is taken as a failed load. The clip then stays out of dic, and Play finds no
        // copy for it.
        if (fileID == 0) continue;
        // emplace keeps the first id under a name, so a repeated clip is logged and does not
        // replace it.
        if (!dic.emplace(info.clip->name(), fileID).second)
            engine::LogError("SoundManager: clip " + info.clip->name() + " is in the catalog twice");
    }
}

bool SoundManager::LoadCatalog(const std::filesystem::path& file) {
    std::vector<std::string> errors;
    const std::filesystem::path full = file.is_absolute() ? file : engine::Paths::assets() / file;
    // The old list is replaced even when some entries were bad; the good ones are in use although
    // the result is false.
    soundInfos = game::SoundCatalog::Load(full, world().Service<engine::Audio>(), errors);
    for (const std::string& error : errors) engine::LogError(error);
    return errors.empty();
}

// The first match wins. The pointer goes into soundInfos, so it must not be kept across
// LoadCatalog.
const SoundInfo* SoundManager::Find(Enums::SoundId id) const {
    for (const SoundInfo& info : soundInfos) {
        if (info.id == id) return &info;
    }
    return nullptr;
}

void SoundManager::Play(Enums::SoundId id, bool isLoop, std::function<void()> callback) {
    const SoundInfo* info = Find(id);
    if (!info || !musicAudio) return;  // no channels before the manager was created
    if (info->type == Enums::SoundType::SoundMusic) {
        // Asking again for the current track leaves it as it is instead of restarting it.
        if (musicAudio->clip() && info->clip && musicAudio->clipName() == info->clip->name()) return;
        // The clip is set before the switch is tested, so that SetIsMusicOn(true) can later start
        // the track requested while music was off.
        musicAudio->SetClip(info->clip);
        if (!isMusicOn()) return;
        musicAudio->SetVolume(kMusicVolume);
        musicAudio->Play();
    } else if (info->type == Enums::SoundType::SoundEffect) {
        if (!isEffectOn()) return;
        if (id == Enums::SoundId::UIBtn) {
            // The click goes through the short-sound player only; without a copy there it
            // stays silent rather than taking an effect channel.
            auto found = info->clip ? dic.find(info->clip->name()) : dic.end();
            if (found != dic.end() && soundPool_) {
                fileID = found->second;
                soundID = soundPool_->Play(fileID, 1.0f, -1.0f, 1, 0, 1.0f);
                ++clicks_;
            }
        } else {
            std::size_t index = 0;
            engine::AudioSource& channel = TakeEffectChannel(index);
            if (!channel.clip() || !info->clip || channel.clipName() != info->clip->name()) channel.SetClip(info->clip);
            channel.SetLoop(isLoop);
            channel.Play();
            // Numbers start at 1 and only grow, so a smaller number means an earlier start.
            effectStarted_[index] = ++effectPlays_;
        }
    }
    // The returns above skip this too: a muted sound or a track that is already set gets no
    // callback.
    if (callback) {
        const float seconds = info->clip ? static_cast<float>(info->clip->length()) : 0.0f;
        StartCoroutine(CallBackAfter(seconds, std::move(callback)));
    }
}

// Prefers an idle channel, then a new one, then the busy one with the lowest start number. With
// start numbers 5, 3 and 9 on a full set, index 1 is taken over. The index goes back to Play,
// which stamps the new start number there.
engine::AudioSource& SoundManager::TakeEffectChannel(std::size_t& index) {
    for (index = 0; index < effectAudios.size(); ++index) {
        if (!effectAudios[index]->isPlaying()) return *effectAudios[index];
    }
    if (effectAudios.size() < static_cast<std::size_t>(kMaxEffectChannels)) {
        effectAudios.push_back(&effectRoot->AddComponent<engine::AudioSource>());
        // Both lists must grow together, since one index serves them both.
        effectStarted_.push_back(0);
        index = effectAudios.size() - 1;
        return *effectAudios.back();
    }
    index = 0;
    for (std::size_t i = 1; i < effectAudios.size(); ++i) {
        if (effectStarted_[i] < effectStarted_[index]) index = i;
    }
    return *effectAudios[index];
}

void SoundManager::PauseMusic() {
    if (musicAudio) musicAudio->Pause();
}

void SoundManager::UnPauseMusic() {
    if (!musicAudio) return;
    if (musicAudio->isPlaying()) {
        musicAudio->UnPause();
    } else {
        musicAudio->Play();
    }
}

float SoundManager::volume() const { return AppData::instance().volume; }

void SoundManager::SetVolume(float value) {
    AppData::instance().volume = value;
    if (musicAudio) musicAudio->SetVolume(value);
    for (engine::AudioSource* channel : effectAudios) channel->SetVolume(value);
}

bool SoundManager::isMusicOn() const { return AppData::instance().isMusicOn; }

void SoundManager::SetIsMusicOn(bool on) {
    AppData::instance().isMusicOn = on;
    if (!musicAudio) return;
    if (on) {
        // Starts whichever clip was set last, including one set while the switch was off.
        musicAudio->Play();
    } else {
        musicAudio->Stop();
    }
}

bool SoundManager::isEffectOn() const { return AppData::instance().isEffectOn; }
// Only later calls to Play see the change; effects already sounding are not stopped here.
void SoundManager::SetIsEffectOn(bool on) { AppData::instance().isEffectOn = on; }
bool SoundManager::isVibrationOn() const { return AppData::instance().isVibration; }
void SoundManager::SetIsVibrationOn(bool on) { AppData::instance().isVibration = on; }
