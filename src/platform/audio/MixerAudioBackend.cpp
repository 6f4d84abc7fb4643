// SPDX-License-Identifier: MIT
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/prefs/Settings.h"

namespace engine {

namespace {
// Plays clips through SDL_mixer, whose functions are reached through a table that Open fills
// before it starts the audio device. LoadClip puts each clip in a list as either a decoded chunk
// or a streamed music file, and its index there is the handle. Play then sends chunks to the mixer
// channel with the voice's number and music to the single stream. The other voice calls first ask
// whether the voice holds the stream, so streamVoice_ must be right before they run.
bool g_open = false;  // SDL_mixer's channels are process-wide

// SDL_mixer and the decoders it brings (about forty libraries) are loaded when the first
// mixer opens, not at every start: a headless run, which plays through the silent backend,
// never needs them. The browser build links it in.
#define GAME_MIXER_FUNCTIONS(X) \
    X(AllocateChannels)         \
    X(CloseAudio)               \
    X(FreeChunk)                \
    X(FreeMusic)                \
    X(GetChunk)                 \
    X(HaltChannel)              \
    X(HaltMusic)                \
    X(Init)                     \
    X(LoadMUS)                  \
    X(LoadWAV)                  \
    X(MusicDuration)            \
    X(OpenAudio)                \
    X(Pause)                    \
    X(PauseMusic)               \
    X(PausedMusic)              \
    X(PlayChannel)              \
    X(PlayMusic)                \
    X(Playing)                  \
    X(PlayingMusic)             \
    X(QuerySpec)                \
    X(QuickLoad_RAW)            \
    X(Quit)                     \
    X(Resume)                   \
    X(ResumeMusic)              \
    X(SetPanning)               \
    X(Volume)                   \
    X(VolumeMusic)

// One pointer per listed function, typed from SDL_mixer's own declaration. decltype does not
// evaluate its operand, so naming the functions here creates no link dependency on the library.
struct MixerLibrary {
#define X(name) decltype(&::Mix_##name) name = nullptr;
    GAME_MIXER_FUNCTIONS(X)
#undef X
};
MixerLibrary mix;

// A set Init pointer stands for a filled table, because the table is only assigned as a whole once
// each lookup has succeeded.
bool LoadMixer(std::string& error) {
    if (mix.Init) return true;
#ifdef __EMSCRIPTEN__
    (void)error;  // linked in: nothing to fail
#define X(name) mix.name = &::Mix_##name;
    GAME_MIXER_FUNCTIONS(X)
#undef X
    return true;
#else
    // RTLD_NOW resolves the library's undefined functions here, so one that cannot be resolved
    // fails the load with a reason instead of ending the process at a later call.
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = std::string("cannot load SDL_mixer: ") + (why ? why : "not found");
        return false;
    }
    // Filled aside from the shared table, so that a failed lookup leaves mix.Init null and a later
    // Open tries again.
    MixerLibrary loaded;
    bool complete = true;
#define X(name) \
    complete = complete && (loaded.name = reinterpret_cast<decltype(loaded.name)>(dlsym(library, "Mix_" #name)));
    GAME_MIXER_FUNCTIONS(X)
#undef X
    if (!complete) {
        error = "SDL_mixer lacks a function the game uses";
        dlclose(library);
        return false;
    }
    mix = loaded;  // the library stays loaded for the rest of the process
    return true;
#endif
}

// Maps 0 to 1 onto SDL_mixer's 0 to 128, rounded to the nearest step: 0.5 gives 64, and values
// outside the range are clamped first.
int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (g_open) {
        error = "the mixer is already open";
        return nullptr;
    }
    if (!LoadMixer(error)) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    mix.Init(MIX_INIT_OGG);
    // At the sounds' own rate nothing is resampled on loading, and the clips stay half the
    // size they would have at 44.1 kHz; SDL converts the mixed stream for the device.
    const int rate = std::clamp(Settings::Get().GetInt("audio.rate", 22050), 8000, 96000);
    if (mix.OpenAudio(rate, AUDIO_S16SYS, 2, 1024) != 0) {
        error = SDL_GetError();
        mix.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    Uint16 format = 0;
    // Reads back what was really opened. Clip lengths and resampling are computed from these
    // values, not from the rate asked for.
    mix.QuerySpec(&backend->frequency_, &format, &backend->deviceChannels_);
    if (format != AUDIO_S16SYS) {
        // Rate changes below assume 16-bit samples; every desktop driver grants them.
        error = "the device refused 16-bit samples";
        mix.CloseAudio();
        mix.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL_mixer opens with channels of its own; dropping them matches voiceCount_, which is 0
    // until SetVoiceCount is called.
    mix.AllocateChannels(0);
    g_open = true;
    return backend;
}

// Playback is halted first, so nothing is sounding from a clip when it is freed, and the clips go
// before the device closes. Freeing a rate copy releases only the chunk header, since its samples
// belong to the vector beside it.
MixerAudioBackend::~MixerAudioBackend() {
    mix.HaltChannel(-1);
    mix.HaltMusic();
    for (Clip& clip : clips_) {
        if (clip.chunk) mix.FreeChunk(clip.chunk);
        if (clip.music) mix.FreeMusic(clip.music);
        for (auto& [rate, copy] : clip.rates) mix.FreeChunk(copy.second);
    }
    mix.CloseAudio();
    mix.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

int MixerAudioBackend::LoadClip(const std::filesystem::path& file, double& lengthSeconds, std::string& error) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    // A file of exactly 262144 bytes is still decoded. If the size cannot be read, the file also
    // takes the decoding path, where a failed load supplies the error text.
    if (!ec && bytes > kStreamBytes) {
        Mix_Music* music = mix.LoadMUS(file.string().c_str());
        if (!music) {
            error = SDL_GetError();
            return 0;
        }
        // SDL_mixer reports an unknown duration as a negative number, which becomes a length of 0.
        lengthSeconds = std::max(0.0, mix.MusicDuration(music));
        clips_.push_back(Clip{nullptr, music, lengthSeconds, {}});
        return static_cast<int>(clips_.size()) - 1;
    }
    Mix_Chunk* chunk = mix.LoadWAV(file.string().c_str());
    if (!chunk) {
        error = SDL_GetError();
        return 0;
    }
    // Two bytes per sample: at 22050 Hz in stereo that is 88200 bytes a second, so a chunk of
    // 44100 bytes lasts 0.5 seconds.
    const double bytesPerSecond = double(frequency_) * deviceChannels_ * 2;
    lengthSeconds = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0.0;
    clips_.push_back(Clip{chunk, nullptr, lengthSeconds, {}});
    return static_cast<int>(clips_.size()) - 1;
}

// The entry is emptied rather than erased, because handles are indexes and erasing would shift
// those of later clips. An emptied entry has neither chunk nor music, so Play ignores it and
// freeing it twice does nothing.
void MixerAudioBackend::FreeClip(int handle) {
    if (handle <= 0 || handle >= static_cast<int>(clips_.size())) return;
    Clip& clip = clips_[size_t(handle)];
    if (clip.music) {
        if (streamVoice_ >= 0 && mix.PlayingMusic()) mix.HaltMusic();
        streamVoice_ = -1;
        mix.FreeMusic(clip.music);
        clip = Clip{};
        return;
    }
    if (!clip.chunk) return;
    // A chunk must not be freed while a channel plays it.
    for (int v = 0; v < voiceCount_; ++v) {
        Mix_Chunk* playing = mix.GetChunk(v);
        // A channel may hold a rate copy instead of the original, as Play passes on whatever
        // ChunkAt returns, so both are compared.
        if (playing == clip.chunk || std::any_of(clip.rates.begin(), clip.rates.end(),
                                                 [playing](const auto& r) { return r.second.second == playing; }))
            mix.HaltChannel(v);
    }
    mix.FreeChunk(clip.chunk);
    for (auto& [rate, copy] : clip.rates) mix.FreeChunk(copy.second);
    clip = Clip{};
}

void MixerAudioBackend::SetVoiceCount(int count) {
    // Lowering the channel count would make SDL_mixer stop the channels above it, so a smaller
    // count is ignored.
    if (count <= voiceCount_) return;
    voiceCount_ = count;
    paused_.resize(size_t(count), false);
    mix.AllocateChannels(count);
}

// Returns the clip's samples for a playback rate, building each copy once. Rates are rounded to
// hundredths, so 1.004 becomes key 100 and uses the original, while 1.5 becomes key 150. The clip
// must have a chunk.
Mix_Chunk* MixerAudioBackend::ChunkAt(Clip& clip, float rate) {
    const int key = static_cast<int>(std::lround(std::clamp(rate, 0.5f, 2.0f) * 100.0f));
    if (key == 100) return clip.chunk;
    auto found = clip.rates.find(key);
    if (found != clip.rates.end()) return found->second.second;
    // Resample by linear interpolation into a copy that plays `rate` times as fast.
    const auto* src = reinterpret_cast<const std::int16_t*>(clip.chunk->abuf);
    const int channels = deviceChannels_;
    const long long inFrames = clip.chunk->alen / 2 / channels;
    // Source frames advanced per output frame. At key 150 the step is 1.5, so 300 frames shrink to
    // 200, and output frame 1 lies halfway between source frames 1 and 2.
    const double step = key / 100.0;
    const auto outFrames = static_cast<long long>(double(inFrames) / step);
    std::vector<std::uint8_t> bytes(static_cast<size_t>(outFrames * channels * 2));
    auto* dst = reinterpret_cast<std::int16_t*>(bytes.data());
    for (long long f = 0; f < outFrames; ++f) {
        const double at = f * step;
        const auto i = static_cast<long long>(at);
        const double t = at - double(i);
        // Keeps the right-hand neighbour inside the clip. At half speed 100 frames become 200, and
        // the last one reads position 99.5, where frame 100 does not exist.
        const long long j = std::min(i + 1, inFrames - 1);
        for (int c = 0; c < channels; ++c) {
            const double a = src[i * channels + c], b = src[j * channels + c];
            dst[f * channels + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
        }
    }
    // The chunk points into the vector without copying it. Moving the vector into the map keeps
    // its buffer at the same address, so the pointer stays valid. If no chunk can be made, the
    // clip plays at its normal rate.
    Mix_Chunk* chunk = mix.QuickLoad_RAW(bytes.data(), static_cast<Uint32>(bytes.size()));
    if (!chunk) return clip.chunk;
    clip.rates.emplace(key, std::make_pair(std::move(bytes), chunk));
    return chunk;
}

void MixerAudioBackend::Play(int voice, int handle, const VoicePlay& how) {
    if (!ValidVoice(voice) || handle <= 0 || handle >= static_cast<int>(clips_.size())) return;
    Clip& clip = clips_[size_t(handle)];
    if (clip.music) {
        // One stream at a time: a new one takes it from the voice that had it.
        mix.HaltChannel(voice);
        // Set before SetVolume, which would otherwise adjust the mixer channel instead of the
        // stream.
        streamVoice_ = voice;
        SetVolume(voice, how.left, how.right);
        // SDL_mixer counts plays, not repeats.
        mix.PlayMusic(clip.music, how.loops < 0 ? -1 : how.loops + 1);
        return;
    }
    if (!clip.chunk) return;
    // Gives up the stream before the voice takes a chunk. While streamVoice_ still named this
    // voice, its volume, pause and stop calls would go to the music.
    if (Streaming(voice)) Stop(voice);
    SetVolume(voice, how.left, how.right);
    paused_[size_t(voice)] = false;
    mix.PlayChannel(voice, ChunkAt(clip, how.rate), how.loops < 0 ? -1 : how.loops);
}

void MixerAudioBackend::Stop(int voice) {
    if (Streaming(voice)) {
        mix.HaltMusic();
        // From here on, calls for this voice go to its mixer channel again.
        streamVoice_ = -1;
        return;
    }
    if (ValidVoice(voice)) mix.HaltChannel(voice);
}
void MixerAudioBackend::Pause(int voice) {
    if (Streaming(voice)) {
        mix.PauseMusic();
    } else if (ValidVoice(voice)) {
        mix.Pause(voice);
        // Set even when nothing is sounding. That does no harm, as IsPaused also asks whether the
        // channel is playing and Play clears the flag.
        paused_[size_t(voice)] = true;
    }
}
void MixerAudioBackend::Resume(int voice) {
    if (Streaming(voice)) {
        mix.ResumeMusic();
    } else if (ValidVoice(voice)) {
        mix.Resume(voice);
        paused_[size_t(voice)] = false;
    }
}

void MixerAudioBackend::SetVolume(int voice, float left, float right) {
    if (Streaming(voice)) {
        // The stream has no panning: it plays as loud as its louder side.
        streamVolume_ = std::max(std::clamp(left, 0.0f, 1.0f), std::clamp(right, 0.0f, 1.0f));
        mix.VolumeMusic(ToMixVolume(streamVolume_));
        return;
    }
    if (!ValidVoice(voice)) return;
    left = std::clamp(left, 0.0f, 1.0f);
    right = std::clamp(right, 0.0f, 1.0f);
    const float loud = std::max(left, right);
    // The louder side sets the channel volume and panning scales the other down from it. Left 0.25
    // and right 0.5 give volume 64 with panning 128 and 255.
    mix.Volume(voice, ToMixVolume(loud));
    // The test for silence also keeps the divisions below from dividing by zero.
    if (loud <= 0.0f || left == right) {
        mix.SetPanning(voice, 255, 255);  // removes the panning effect
    } else {
        mix.SetPanning(voice, static_cast<Uint8>(std::lround(left / loud * 255)),
                       static_cast<Uint8>(std::lround(right / loud * 255)));
    }
}

// SDL_mixer counts a paused channel or stream as playing, which is what the interface asks for.
bool MixerAudioBackend::IsPlaying(int voice) const {
    if (Streaming(voice)) return mix.PlayingMusic() != 0;
    return ValidVoice(voice) && mix.Playing(voice) != 0;
}
bool MixerAudioBackend::IsPaused(int voice) const {
    if (Streaming(voice)) return mix.PlayingMusic() != 0 && mix.PausedMusic() != 0;
    // Kept here: SDL_mixer stamps a pause with the tick count, so a pause in the first
    // millisecond after start-up would read as none.
    return ValidVoice(voice) && mix.Playing(voice) != 0 && paused_[size_t(voice)];
}

}  // namespace engine
