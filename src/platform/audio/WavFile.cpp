// SPDX-License-Identifier: MIT
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::optional<WavFile> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

void Put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff), char(v >> 24 & 0xff)};
    out.write(b, 4);
}
void Put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {char(v & 0xff), char(v >> 8 & 0xff)};
    out.write(b, 2);
}

}  // namespace

std::optional<WavFile> WavFile::Read(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(error, "cannot open file");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(bytes, error);
}

std::optional<WavFile> WavFile::Parse(const std::vector<std::uint8_t>& bytes, std::string* error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::size_t size = U32(chunk + 4);
        const std::size_t body = pos + 8;
        if (size > bytes.size() - body) {
            // A data chunk cut short is still a sound; any other chunk cut short is broken.
            if (std::memcmp(chunk, "data", 4) != 0) return Fail(error, "truncated chunk");
            data = bytes.data() + body;
            dataSize = bytes.size() - body;
            break;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return Fail(error, "short format chunk");
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = static_cast<int>(U32(chunk + 12));
            bits = U16(chunk + 22);
            if (format == 0xFFFE && size >= 40) format = U16(chunk + 8 + 24);  // extensible: sub-format
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = bytes.data() + body;
            dataSize = size;
        }
        pos = body + size + (size & 1);
    }
    if (channels == 0) return Fail(error, "no format chunk");
    if (format != 1) return Fail(error, "not integer PCM");
    if (channels > 8 || rate <= 0 || rate > 384000) return Fail(error, "implausible format");
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return Fail(error, "unsupported sample size");
    if (!data) return Fail(error, "no data chunk");

    WavFile wav;
    wav.sampleRate = rate;
    wav.channels = channels;
    const std::size_t step = static_cast<std::size_t>(bits / 8);
    const std::size_t count = dataSize / step / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels);
    wav.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* s = data + i * step;
        switch (bits) {
            case 8: wav.samples[i] = static_cast<std::int16_t>((int(s[0]) - 128) * 256); break;
            case 16: wav.samples[i] = static_cast<std::int16_t>(U16(s)); break;
            case 24: wav.samples[i] = static_cast<std::int16_t>(U16(s + 1)); break;
            default: wav.samples[i] = static_cast<std::int16_t>(U16(s + 2)); break;
        }
    }
    return wav;
}

bool WavFile::Write(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return static_cast<bool>(out.flush());
}

int WavFile::Peak() const {
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

double WavFile::Rms() const {
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (std::int16_t s : samples) sum += double(s) * double(s);
    return std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
}

}  // namespace engine
