// SPDX-License-Identifier: MIT
// Damaged content and saves through the game binary: each ends in one clear line and, for a
// save, a valid record written again; a signal at any time ends in a save as well.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::RunGame;
using testsupport::TempDir;

// The shipped content, which the tests here only read. For damaged content, AssetsWith builds a
// linked copy with one bad file, and the parameterised test expects --check-assets to name it. For
// saves, the game first writes a data folder, the test damages it or interrupts the run with a
// signal, and StoredRecord then reads back what the game left on disk.
const fs::path kAssets = fs::path(GAME_SOURCE_DIR) / "assets";

// A copy of the shipped assets made of links, with one file replaced by `content`.
fs::path AssetsWith(const TempDir& dir, const std::string& file, const std::string& content) {
    const fs::path root = dir.path() / "assets";
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        // Keeps the path below the assets folder, so "models/enemies/boss1.json" lands at the same
        // place under root. The iterator gives a folder before its contents, so the folder exists
        // when its links are made.
        const fs::path to = root / fs::relative(entry.path(), kAssets);
        if (entry.is_directory())
            fs::create_directories(to);
        else
            fs::create_symlink(entry.path(), to);
    }
    // The link has to go first: opening it for writing would follow it and overwrite the shipped
    // file itself.
    fs::remove(root / file);
    // Binary mode writes the bytes unchanged, and the temporary stream is closed by the end of the
    // statement, before the game starts.
    std::ofstream(root / file, std::ios::binary) << content;
    return root;
}

// Deep(3) is "[[[]]]": well-formed JSON at any depth, so a reader that rejects it does so for the
// nesting alone.
std::string Deep(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct DamagedContent {
    const char* name;
    const char* file;
    // A std::string with its own length, because the binary case holds a zero byte that would end
    // a C string early.
    std::string content;
    const char* says;  // the file and the JSON path at fault
};

// GoogleTest picks this up when it prints a parameter; without it a failure would show the raw
// bytes of the struct.
void PrintTo(const DamagedContent& c, std::ostream* out) { *out << c.name; }

class DamagedContentTest : public ::testing::TestWithParam<DamagedContent> {};

TEST_P(DamagedContentTest, CheckAssetsFailsNamingTheFileAndThePath) {
    const DamagedContent& c = GetParam();
    TempDir dir;
    const fs::path assets = AssetsWith(dir, c.file, c.content);
    const auto run = RunGame({"--check-assets", "--assets", assets.string()});
    // Exactly 1, not merely non-zero, so that some other bad ending does not count as a reported
    // content error.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // File and message are searched for as one string, such as "models/weapons/weapon0.json:
    // parts[0] is not an object"; the right complaint about another file does not pass.
    EXPECT_NE(run.output.find(std::string(c.file) + c.says), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedContentTest,
    ::testing::Values(
        DamagedContent{"emptyModel", "models/enemies/boss1.json", "", ": not valid JSON at byte 1"},
        DamagedContent{"binaryModel", "models/obstacles/Obstacles0.json", std::string("\x89PNG\0\x01", 6),
                       ": not valid JSON"},
        DamagedContent{"modelPartOfWrongType", "models/weapons/weapon0.json", R"({"name": "w", "parts": [3]})",
                       ": parts[0] is not an object"},
        DamagedContent{"trailsOfWrongType", "models/heroes/trails.json", R"({"trails": [{"id": 0, "time": "x"}]})",
                       ": trails[0].time: must be a number, is a text"},
        DamagedContent{"atlasImageNotText", "ui/atlas.json", R"({"image": [1], "sprites": {}})",
                       ": image: must be a text, is an array"},
        DamagedContent{"animationEntryNotObject", "anim/enemies.json", R"({"clips": [1]})",
                       ": a clip must be an object"},
        DamagedContent{"animationNestedTooDeep", "anim/enemies.json", R"({"clips": )" + Deep(300000) + "}",
                       ": nested deeper than 32 levels"},
        DamagedContent{"tableCellNotANumber", "config/weapons.csv", "id,atk\nx,y\n",
                       ": row 2, column 1 (id): \"x\" is not a whole number"},
        DamagedContent{"effectsWithoutList", "effects/effects.json", R"({"effects": 3})", ": no \"effects\" list"},
        DamagedContent{"soundCatalogEntryNotObject", "audio/catalog.json", R"({"sounds": [1]})",
                       ": sounds[0]: not an object"},
        DamagedContent{"soundFileCut", "sounds/SoundsEffect/Coin.wav", "RIFF", ": not a RIFF/WAVE file"},
        DamagedContent{"rulesTextEmpty", "rules/rules_english.txt", " \n", " is empty"},
        DamagedContent{"levelStandOffHuge", "levels/forest/Lv_1.json",
                       R"({"name": "Lv_1", "obstacles": [{"kind": "Obstacles0", "position": [0, 0, 3], "des": 1e30}]})",
                       ": obstacles[0].des: 1e+30 is outside 0 to 3"}),
    [](const auto& p) { return std::string(p.param.name); });

// Parses twice, because the preferences file keeps the record as JSON text inside a string value.
// A missing "AppData" throws and fails the test.
nlohmann::json StoredRecord(const fs::path& dataDir) {
    const auto prefs = nlohmann::json::parse(ReadFile(dataDir / "prefs.json"));
    return nlohmann::json::parse(prefs.at("AppData").get<std::string>());
}

// Counts the files set aside with exactly this content. The name is tested first, so other files
// are not read, and an unreadable file with different bytes is not counted.
int KeptAside(const fs::path& dir, const std::string& content) {
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos &&
            ReadFile(entry.path()) == content)
            ++kept;
    return kept;
}

// An unknown key nested 70,000 deep once loaded, then crashed every save; now the file is
// kept aside, the previous copy is used and the record is saved again.
TEST(DamagedSaveScenarioTest, ANestedPreferencesFileIsSetAsideAndTheGameSavesAgain) {
    TempDir dir;
    // Two good runs, since a previous copy to fall back on needs a save older than the latest one.
    ASSERT_EQ(RunGame({"--headless", "--frames", "5", "--data-dir", dir.str()}).exitCode, 0);
    ASSERT_EQ(RunGame({"--headless", "--frames", "5", "--data-dir", dir.str()}).exitCode, 0);
    const std::string good = ReadFile(dir.path() / "prefs.json");
    const auto stored = nlohmann::json::parse(good);
    // Dumping the string value quotes and escapes it again, so the file still holds the good
    // record as valid JSON; the key "x" with its 70,000 levels is the only difference.
    const std::string deep = R"({"AppData": )" + stored["AppData"].dump() + R"(, "x": )" + Deep(70000) + "}";
    std::ofstream(dir.path() / "prefs.json", std::ios::trunc) << deep;

    // The first run meets the damaged file; the second has to start from what the first one saved.
    for (int run = 0; run < 2; ++run) {
        const auto result = RunGame({"--headless", "--frames", "5", "--data-dir", dir.str()});
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }
    EXPECT_EQ(StoredRecord(dir.path()).size(), 51u);
    // One copy after two runs: the damaged text was kept, and the second run did not set it aside
    // again.
    EXPECT_EQ(KeptAside(dir.path(), deep), 1);
}

TEST(SignalScenarioTest, TerminatingInTheMiddleOfARunSavesAndExitsCleanly) {
    for (int signal : {SIGTERM, SIGINT}) {
        TempDir dir;
        // The huge frame budget keeps the run from using up its frames before the signal arrives.
        const auto run = testsupport::RunGameAndSignal({"--headless", "--level", "5", "--autoplay", "--frames",
                                                        "100000000", "--data-dir", dir.str(), "--log-level", "debug"},
                                                       signal, "bot: at ");
        // Unhandled, either signal would end the process at once; exit code 0 and the log line
        // show that the game took it and quit in its own way.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Quitting on signal " + std::to_string(signal)), std::string::npos) << run.output;
        const auto record = StoredRecord(dir.path());
        EXPECT_EQ(record.size(), 51u);
        // The level given on the command line has reached the saved record, so the save reflects
        // the interrupted run.
        EXPECT_EQ(record["lv_Id"], 5);
        // BackKeyScenarioTest sets this time twenty minutes back to get offline earnings, so a
        // save on a signal must fill it in too.
        EXPECT_FALSE(record["beginSwitchTime"].get<std::string>().empty());
    }
}

}  // namespace
