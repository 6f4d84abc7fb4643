// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// PCM samples of a RIFF/WAVE file, widened to 16-bit and interleaved. Used to learn clip
// lengths without an audio device and by the asset checks; the mixer decodes on its own.
// A plain value; nothing outlives the call that made it.
struct WavFile {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    // Reads 8-, 16-, 24- or 32-bit integer PCM. A short, truncated or foreign file gives
    // nothing and a reason in `error`.
    static std::optional<WavFile> Read(const std::filesystem::path& file, std::string* error = nullptr);
    static std::optional<WavFile> Parse(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
    // The length in seconds that Read would give, from the chunk headers alone (a headless
    // start learns every clip's length without reading its samples).
    static std::optional<double> ReadLength(const std::filesystem::path& file, std::string* error = nullptr);
    // Writes 16-bit PCM; false when the file cannot be written.
    bool Write(const std::filesystem::path& file) const;

    long long frames() const { return channels > 0 ? static_cast<long long>(samples.size()) / channels : 0; }
    double lengthSeconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
    // Largest absolute sample, 0 to 32768.
    int Peak() const;
    // Root mean square of all samples, 0 to 1.
    double Rms() const;
};

}  // namespace engine
