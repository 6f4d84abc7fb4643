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

// Turns RIFF/WAVE bytes into interleaved 16-bit samples, tells a clip's length from its headers,
// writes samples back as 16-bit PCM and measures their level. Decoding and measuring a length
// share one chunk walk, ScanChunks, which fills a Layout with the place and coding of the samples;
// Parse then converts them, while ReadLength only counts frames. ReadLength scans the first 4096
// bytes and falls back to Read when the walk must look beyond them. Numbers are put together and
// split byte by byte in little-endian order, so the host's byte order and alignment do not matter.
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Callers that do not want the reason may pass null for `error`.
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

namespace {

// Where the samples of a file lie, from its chunk headers alone.
struct Layout {
    // Zero channels doubles as the mark for "no format chunk seen", which ScanChunks tests after
    // its walk.
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::size_t dataOffset = 0, dataSize = 0;
};

enum class Scan { Ok, Broken, NeedMore };

// Walks the chunks of the first `available` bytes of a file of `total` bytes. NeedMore when
// a header it must read lies past them.
Scan ScanChunks(const std::uint8_t* bytes, std::size_t available, std::size_t total, Layout& out, std::string* error) {
    const auto fail = [&](const char* why) {
        if (error) *error = why;
        return Scan::Broken;
    };
    if (total < 12) return fail("not a RIFF/WAVE file");
    // The file itself is long enough here, so the missing bytes only mean that the caller's buffer
    // is too short.
    if (available < 12) return Scan::NeedMore;
    if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");
    bool haveData = false;
    std::size_t pos = 12;
    while (pos + 8 <= total) {
        if (pos + 8 > available) return Scan::NeedMore;
        const std::uint8_t* chunk = bytes + pos;
        const std::size_t size = U32(chunk + 4);
        const std::size_t body = pos + 8;
        // The loop condition gives body <= total, so the subtraction cannot wrap, whereas body +
        // size could overflow where size_t has 32 bits.
        if (size > total - body) {
            // A data chunk cut short is still a sound; any other chunk cut short is broken.
            if (std::memcmp(chunk, "data", 4) != 0) return fail("truncated chunk");
            out.dataOffset = body;
            out.dataSize = total - body;
            haveData = true;
            break;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return fail("short format chunk");
            // The sub-format is read only from chunks of 40 bytes or more, so a longer chunk needs
            // no more than its first 40 bytes in the buffer.
            if (body + std::min<std::size_t>(size, 40) > available) return Scan::NeedMore;
            out.format = U16(chunk + 8);
            out.channels = U16(chunk + 10);
            out.rate = static_cast<int>(U32(chunk + 12));
            out.bits = U16(chunk + 22);
            if (out.format == 0xFFFE && size >= 40) out.format = U16(chunk + 8 + 24);  // extensible: sub-format
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            out.dataOffset = body;
            out.dataSize = size;
            haveData = true;
        }
        // Chunks are padded to an even length: after a body of 5 bytes the next header starts 6
        // bytes on. The body is stepped over by its size, so a long data chunk at the end of the
        // file still gives Ok from a short buffer.
        pos = body + size + (size & 1);
    }
    // These checks wait until the walk is over because the format chunk may come before or after
    // the data.
    if (out.channels == 0) return fail("no format chunk");
    if (out.format != 1) return fail("not integer PCM");
    if (out.channels > 8 || out.rate <= 0 || out.rate > 384000) return fail("implausible format");
    if (out.bits != 8 && out.bits != 16 && out.bits != 24 && out.bits != 32) return fail("unsupported sample size");
    if (!haveData) return fail("no data chunk");
    return Scan::Ok;
}

// Both divisions round down, so only whole frames count: 10 bytes of 16-bit stereo are 5 samples
// and give 2 frames. The layout must have passed ScanChunks with Ok, or bits and channels may be 0
// and divide by zero.
std::size_t FrameCount(const Layout& l) {
    return l.dataSize / static_cast<std::size_t>(l.bits / 8) / static_cast<std::size_t>(l.channels);
}

}  // namespace

std::optional<WavFile> WavFile::Read(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(error, "cannot open file");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(bytes, error);
}

std::optional<double> WavFile::ReadLength(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open file";
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    in.seekg(0);
    // A failed tellg gives -1, which the cast to size_t below would turn into a huge file size.
    if (end < 0) {
        if (error) *error = "cannot open file";
        return std::nullopt;
    }
    // The headers of the shipped sounds fit in far less; a file whose data chunk starts
    // later is read whole.
    std::uint8_t head[4096];
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // A file shorter than the buffer ends the read early, so the count, not the buffer size, says
    // how much of `head` is filled.
    const auto got = static_cast<std::size_t>(in.gcount());
    Layout layout;
    switch (ScanChunks(head, got, static_cast<std::size_t>(end), layout, error)) {
        case Scan::Ok: return static_cast<double>(FrameCount(layout)) / layout.rate;
        case Scan::Broken: return std::nullopt;
        case Scan::NeedMore: break;
    }
    // NeedMore leaves `error` untouched; Read opens the file again and sets the reason if it
    // fails.
    const std::optional<WavFile> whole = Read(file, error);
    if (!whole) return std::nullopt;
    return whole->lengthSeconds();
}

std::optional<WavFile> WavFile::Parse(const std::vector<std::uint8_t>& bytes, std::string* error) {
    Layout layout;
    // With the whole file in memory, available equals total and NeedMore cannot occur, so any
    // result but Ok comes with a reason.
    if (ScanChunks(bytes.data(), bytes.size(), bytes.size(), layout, error) != Scan::Ok) return std::nullopt;
    WavFile wav;
    wav.sampleRate = layout.rate;
    wav.channels = layout.channels;
    const int bits = layout.bits;
    const std::uint8_t* data = bytes.data() + layout.dataOffset;
    const std::size_t step = static_cast<std::size_t>(bits / 8);
    // Built from whole frames, so the loop stays inside the data chunk even when its last frame is
    // incomplete.
    const std::size_t count = FrameCount(layout) * static_cast<std::size_t>(layout.channels);
    wav.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* s = data + i * step;
        switch (bits) {
            // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
            // 255 becomes 32512.
            case 8: wav.samples[i] = static_cast<std::int16_t>((int(s[0]) - 128) * 256); break;
            case 16: wav.samples[i] = static_cast<std::int16_t>(U16(s)); break;
            // The top two bytes of a little-endian sample come last, so 24-bit skips one low byte
            // and 32-bit skips two; the lost precision is cut off, not rounded.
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
    // The RIFF size leaves out its own first 8 bytes: the header written here has 44, hence 36
    // plus the samples.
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
    // A failed write leaves the stream in a failed state, so this one test after the flush covers
    // the writes above too.
    return static_cast<bool>(out.flush());
}

int WavFile::Peak() const {
    int peak = 0;
    // Widened to int before abs because 32768, the magnitude of -32768, does not fit in 16 bits.
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

double WavFile::Rms() const {
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (std::int16_t s : samples) sum += double(s) * double(s);
    // Dividing by 32768 scales to full level: samples that are all 16384 or -16384 give 0.5.
    return std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
}

}  // namespace engine
