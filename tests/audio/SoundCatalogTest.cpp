// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <set>

#include "audio/SoundCatalog.h"
#include "core/EnumNames.h"
#include "platform/audio/WavFile.h"

namespace {

namespace fs = std::filesystem;
using game::SoundCatalog;

// Reads sound catalogs, good and broken, and pins what the reader and the checker report about
// them. The first test walks the shipped catalog and opens each wave file it names; the other two
// write small catalogs under the temp directory and compare the errors they cause. Read returns
// the usable entries and puts its complaints in a vector the caller supplies, while Check returns
// the number of problems and fills the same kind of vector. That vector is cleared before each
// reuse, so a count belongs to a single call.
const fs::path kAssets = GAME_SOURCE_DIR "/assets";

TEST(SoundCatalog, ListsEveryIdOnceWithADecodableAudibleClip) {
    std::vector<std::string> errors;
    const auto entries = SoundCatalog::Read(kAssets / SoundCatalog::kFile, errors);
    // The streamed text is evaluated when the assertion fails, so front() is not reached while the
    // vector is empty.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(entries.size(), game::EnumCount<Enums::SoundId>());
    std::set<Enums::SoundId> ids;
    for (const auto& e : entries) {
        ids.insert(e.id);
        const bool music = e.type == Enums::SoundType::SoundMusic;
        const std::string name(game::EnumName(e.id));
        // rfind with position 0 is a prefix test. Comparing the two booleans checks both
        // directions: music must be named BGM..., and an effect must not be.
        EXPECT_EQ(music, name.rfind("BGM", 0) == 0) << name;
        EXPECT_EQ(e.file, fs::path(music ? "sounds/Music" : "sounds/SoundsEffect") / (e.clip + ".wav"));

        std::string why;
        const auto wav = engine::WavFile::Read(kAssets / e.file, &why);
        // Fatal on purpose, because the lines below dereference wav.
        ASSERT_TRUE(wav) << e.file << ": " << why;
        EXPECT_GT(wav->Peak(), 8000) << e.file << " is nearly silent";
        EXPECT_GT(wav->Rms(), 0.02) << e.file << " is nearly silent";
        if (music) {
            EXPECT_GE(wav->lengthSeconds(), 10.0) << e.file;
            EXPECT_LE(wav->lengthSeconds(), 20.0) << e.file;
        } else {
            EXPECT_GT(wav->lengthSeconds(), 0.03) << e.file;
            EXPECT_LT(wav->lengthSeconds(), 3.0) << e.file;
        }
    }
    // The entry count already equals the id count, so an equal number of distinct ids proves that
    // none repeats and none is missing.
    EXPECT_EQ(ids.size(), game::EnumCount<Enums::SoundId>());
    errors.clear();
    EXPECT_EQ(SoundCatalog::Check(kAssets, errors), 0) << errors.front();
}

TEST(SoundCatalog, CheckFindsMissingIdsAndBrokenOrSilentClips) {
    const fs::path assets = fs::temp_directory_path() / ("catalog_check_" + std::to_string(::getpid()));
    fs::create_directories(assets / "audio");
    fs::create_directories(assets / "sounds/SoundsEffect");
    std::ofstream(assets / SoundCatalog::kFile) << R"({"sounds": [
        {"id": "Coin", "type": "SoundEffect", "clip": "Coin"},
        {"id": "bomb", "type": "SoundEffect", "clip": "bomb"},
        {"id": "win", "type": "SoundEffect", "clip": "win"}]})";
    engine::WavFile quiet;
    quiet.sampleRate = 22050;
    quiet.channels = 1;
    // 2205 samples at 22050 Hz make a well-formed clip of 0.1 s, so its constant value of 3 is
    // what the check complains about.
    quiet.samples.assign(2205, 3);
    ASSERT_TRUE(quiet.Write(assets / "sounds/SoundsEffect/Coin.wav"));
    // The temporary stream closes at the end of the statement, so the four bytes are on disk
    // before Check runs. No win.wav is written at all, which gives the third kind of failure.
    std::ofstream(assets / "sounds/SoundsEffect/bomb.wav") << "RIFF";
    std::vector<std::string> errors;
    const int problems = SoundCatalog::Check(assets, errors);
    // Every id but the three listed lacks an entry, and each of the three listed has a bad clip,
    // so the two threes cancel out.
    EXPECT_EQ(problems, int(game::EnumCount<Enums::SoundId>()) - 3 + 3);
    const auto has = [&](const std::string& text) {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const auto& e) { return e.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("sound id UIBtn has no entry"));
    EXPECT_TRUE(has("Coin.wav: silent"));
    EXPECT_TRUE(has("bomb.wav: not a RIFF/WAVE file"));
    EXPECT_TRUE(has("win.wav: cannot open file"));
    fs::remove_all(assets);
}

TEST(SoundCatalog, BadEntriesAreReportedAndTheRestKept) {
    const fs::path file = fs::temp_directory_path() / ("catalog_" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"sounds": [
        {"id": "Coin", "type": "SoundEffect", "clip": "Coin"},
        {"id": "Coins", "type": "SoundEffect", "clip": "Coin2"},
        {"id": "bomb", "type": "Loud", "clip": "bomb"},
        {"id": "win", "type": "SoundEffect", "clip": "../../etc/passwd"},
        {"id": "Coin", "type": "SoundEffect", "clip": "Other"},
        {"id": "lose", "type": "SoundEffect", "clip": "Coin"},
        "stray",
        {"id": "BGM01", "type": "SoundMusic", "clip": "BGM01", "volume": 2}
    ]})";
    std::vector<std::string> errors;
    const auto entries = SoundCatalog::Read(file, errors);
    // Eight elements give seven errors and two entries: the last one is reported for its unknown
    // key and still kept.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].clip, "Coin");
    EXPECT_EQ(entries[1].id, Enums::SoundId::BGM01);
    const std::vector<std::string> expected = {
        "sounds[1]: unknown sound id \"Coins\"", "sounds[2]: unknown sound type \"Loud\"", "sounds[3]: bad clip name",
        "sounds[4]: sound id Coin listed twice", "sounds[5]: clip \"Coin\" listed twice",  "sounds[6]: not an object",
        "sounds[7]: unknown key \"volume\"",
    };
    ASSERT_EQ(errors.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NE(errors[i].find(file.string()), std::string::npos) << errors[i];
        EXPECT_NE(errors[i].find(expected[i]), std::string::npos) << errors[i];
    }

    // Broken syntax, a root that is not an object, and a "sounds" value that is not an array each
    // give one error and no entries.
    for (const char* broken : {"{not json", "[1, 2]", R"({"sounds": 3})"}) {
        std::ofstream(file) << broken;
        errors.clear();
        EXPECT_TRUE(SoundCatalog::Read(file, errors).empty()) << broken;
        EXPECT_EQ(errors.size(), 1u) << broken;
    }
    fs::remove(file);
    errors.clear();
    EXPECT_TRUE(SoundCatalog::Read(file, errors).empty());
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
