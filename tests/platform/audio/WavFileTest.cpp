// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "AudioTestSupport.h"
#include "platform/audio/WavFile.h"

namespace {

using engine::WavFile;

// Checks WAV parsing, the length read from headers alone, and the refusal of broken data. Bytes
// loads a generated tone into memory, where tests patch, cut or extend it before handing it to
// Parse. WriteBytes puts such data back on disk for ReadLength, which takes a path. Two tests run
// the same bytes through both readers and require the same length or the same error.
std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // The extra suffix keeps this file apart from a tone written under the same name.
    const auto path = audiotest::ScratchDir() / (name + ".bytes.wav");
    // Truncation matters because the broken cases reuse one file name: a longer earlier case must
    // leave no tail behind a shorter one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

TEST(WavFile, WriteThenReadKeepsSamplesAndLength) {
    auto path = audiotest::WriteTone("roundtrip", 0.5);
    auto wav = WavFile::Read(path);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sampleRate, 22050);
    EXPECT_EQ(wav->channels, 1);
    // Half a second at 22050 frames per second is 11025 frames.
    EXPECT_EQ(wav->frames(), 11025);
    EXPECT_DOUBLE_EQ(wav->lengthSeconds(), 0.5);
    EXPECT_NEAR(wav->Peak(), 12000, 2);
    // Peak is in sample units, but Rms is a fraction of full scale. A sine's RMS is its amplitude
    // over the square root of two, so 12000 / 32768 / 1.414 gives about 0.259.
    EXPECT_NEAR(wav->Rms(), 12000 / 32768.0 / std::sqrt(2.0), 0.01);
}

TEST(WavFile, WidensEightBitAndSkipsUnknownChunks) {
    // RIFF, an unknown "LIST" chunk of odd size (padded), fmt with 8-bit stereo, data.
    std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    auto put32 = [&](std::uint32_t v) {
        // WAV numbers are little-endian, so the lowest byte goes first: 8000 is 0x1F40 and becomes
        // 40 1F 00 00.
        for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        b.push_back(std::uint8_t(v));
        b.push_back(std::uint8_t(v >> 8));
    };
    b.insert(b.end(), {'L', 'I', 'S', 'T'});
    // The size counts three bytes; the fourth one below is padding to an even offset. A reader
    // that skipped only three would look for the next chunk one byte too early.
    put32(3);
    b.insert(b.end(), {1, 2, 3, 0});
    b.insert(b.end(), {'f', 'm', 't', ' '});
    put32(16);
    // The format fields in order: PCM, two channels, 8000 frames per second, 16000 bytes per
    // second, two bytes per frame, 8 bits per sample.
    put16(1);
    put16(2);
    put32(8000);
    put32(16000);
    put16(2);
    put16(8);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(4);
    b.insert(b.end(), {128, 255, 0, 128});
    // The RIFF size above is left at zero, so this also requires the parser to accept a file whose
    // overall size is not filled in.
    auto wav = WavFile::Parse(b);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->frames(), 2);
    // Eight-bit samples are unsigned around 128, so each becomes (value - 128) * 256: 128 gives 0,
    // 255 gives 32512 and 0 gives -32768. Four of them over two channels make two frames.
    EXPECT_EQ(wav->samples, (std::vector<std::int16_t>{0, 127 * 256, -128 * 256, 0}));
}

// Broken files give nothing and a reason, never a crash or a bogus sound.
TEST(WavFile, RejectsBrokenFiles) {
    const auto good = Bytes(audiotest::WriteTone("good", 0.1));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Overwrites bytes in a copy and keeps the length, so a case differs from the good file only
    // in the patched field. The offsets used below rely on the format chunk following the 12-byte
    // RIFF header directly: format at 20, channels at 22, bits at 34.
    auto with = [&](size_t at, std::vector<std::uint8_t> patch) {
        auto b = good;
        std::copy(patch.begin(), patch.end(), b.begin() + long(at));
        return b;
    };
    // The cuts fall at chosen edges: 12 bytes end after the RIFF header, 24 end inside the format
    // fields, and 36 end just after them, before any data chunk.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"not riff", with(0, {'R', 'I', 'F', 'X'})},
        {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 12)},
        {"float samples", with(20, {3, 0})},
        {"zero channels", with(22, {0, 0})},
        {"12-bit samples", with(34, {12, 0})},
        {"fmt cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 24)},
        {"no data chunk", std::vector<std::uint8_t>(good.begin(), good.begin() + 36)},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WavFile::Parse(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // The header-only read refuses the same files for the same reason.
        const auto path = WriteBytes("broken", c.bytes);
        std::string lengthError;
        EXPECT_FALSE(WavFile::ReadLength(path, &lengthError)) << c.what;
        EXPECT_EQ(lengthError, error) << c.what;
    }
    std::string error;
    EXPECT_FALSE(WavFile::Read(audiotest::ScratchDir() / "missing.wav", &error));
    EXPECT_EQ(error, "cannot open file");
    EXPECT_FALSE(WavFile::ReadLength(audiotest::ScratchDir() / "missing.wav", &error));
    EXPECT_EQ(error, "cannot open file");
}

// The length from the headers alone is the length of the decoded samples, also where the
// data is cut short or the headers run past the part read first.
TEST(WavFile, LengthFromHeadersMatchesTheDecodedSound) {
    const auto tone = Bytes(audiotest::WriteTone("tone", 0.25));
    auto cut = tone;
    // An odd number of bytes is removed, so the data ends in half a sample that neither reader may
    // count.
    cut.resize(cut.size() - 777);
    // A comment chunk of 10,000 bytes before the format: the headers end past the first read.
    std::vector<std::uint8_t> late(tone.begin(), tone.begin() + 12);
    // The four size bytes are 0x2710, which is 10000, and must agree with the fill on the next
    // line or the chunks after it would not be found.
    late.insert(late.end(), {'L', 'I', 'S', 'T', 0x10, 0x27, 0, 0});
    late.resize(late.size() + 10000, 0);
    late.insert(late.end(), tone.begin() + 12, tone.end());
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"whole", tone}, {"cut short", cut}, {"late headers", late}};
    for (const auto& [what, bytes] : cases) {
        const auto decoded = WavFile::Parse(bytes);
        ASSERT_TRUE(decoded) << what;
        const auto length = WavFile::ReadLength(WriteBytes(what, bytes));
        ASSERT_TRUE(length) << what;
        EXPECT_DOUBLE_EQ(*length, decoded->lengthSeconds()) << what;
    }
}

TEST(WavFile, DataCutShortKeepsWhatIsThere) {
    auto bytes = Bytes(audiotest::WriteTone("cut", 0.1));
    bytes.resize(bytes.size() - 1001);  // also leaves half a sample
    auto wav = WavFile::Parse(bytes);
    ASSERT_TRUE(wav);
    // The tone has 2205 frames of two bytes, 4410 in all. Taking off 1001 leaves 3409 bytes, which
    // is 1704 whole frames and one stray byte.
    EXPECT_EQ(wav->frames(), 2205 - 501);
}

}  // namespace
