// SPDX-License-Identifier: MIT
#pragma once

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/audio/WavFile.h"

namespace audiotest {

// A scratch folder per test binary, removed by the caller when it likes.
inline std::filesystem::path ScratchDir() {
    auto dir = std::filesystem::temp_directory_path() / ("audio_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Writes a mono 22050 Hz sine of `seconds` and returns its path.
inline std::filesystem::path WriteTone(const std::string& name, double seconds, double hz = 440.0) {
    engine::WavFile wav;
    wav.sampleRate = 22050;
    wav.channels = 1;
    const auto n = static_cast<size_t>(seconds * wav.sampleRate);
    for (size_t i = 0; i < n; ++i)
        wav.samples.push_back(static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * hz * double(i) / wav.sampleRate)));
    auto path = ScratchDir() / (name + ".wav");
    wav.Write(path);
    return path;
}

}  // namespace audiotest
