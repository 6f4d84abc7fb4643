// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
namespace fs = std::filesystem;
using engine::PlayerPrefs;
using Step = PlayerPrefs::SaveStep;

// Binary mode and a whole-buffer copy keep the bytes exact, which the byte-for-byte comparison of
// kept files needs. A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the bytes can be read by the very
// next call. It makes no folders: a test that has not saved yet must create the parent first.
void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Matches on a part of the name, so tests need not know what follows the marker. The iterator
// throws when `dir` does not exist, so a save or create_directories has to come first.
std::vector<fs::path> Unreadable(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos) found.push_back(entry.path());
    }
    return found;
}

// PlayerPrefs, Paths and the log listeners are process-wide, so the fixture points them at a fresh
// folder for each test and undoes the hook, the listener and the loaded values afterwards.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/prefs-test-XXXXXX";
        root = mkdtemp(pattern);
        // Neither level exists yet, so a first save has to create both.
        dir = root / "nested" / "data";
        engine::Paths::SetDataDir(dir);
        // Drops values an earlier test left in memory; without it they could be read in place of
        // the new folder's.
        PlayerPrefs::Unload();
        // The lambda holds `this`, so TearDown must remove it before the fixture dies. Only
        // warnings and worse are kept, so an empty `logs` means nothing was complained about.
        listener = engine::AddLogListener([this](engine::LogLevel level, const std::string& text) {
            if (level >= engine::LogLevel::Warning) logs.push_back(text);
        });
    }
    void TearDown() override {
        engine::RemoveLogListener(listener);
        PlayerPrefs::SetSaveHook(nullptr);
        PlayerPrefs::Unload();
        fs::remove_all(root);
    }
    // Saves `value` under "AppData" from a clean load.
    bool SaveValue(const std::string& value) {
        PlayerPrefs::SetString("AppData", value);
        return PlayerPrefs::Save();
    }
    std::string Reload(const std::string& key = "AppData") {
        PlayerPrefs::Unload();
        return PlayerPrefs::GetString(key, "<none>");
    }

    fs::path root, dir;
    std::vector<std::string> logs;
    int listener = 0;
};

TEST_F(PlayerPrefsTest, ValuesSurviveASaveWithTheirKinds) {
    PlayerPrefs::SetInt("Rule_Agree", 1);
    // 0.25 is exact in binary, so a trip through decimal text cannot round it.
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("AppData", R"({"first":false})");
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("Rule_Agree"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("AppData"), R"({"first":false})");
    // A value of another kind, or no value, gives the caller's default.
    EXPECT_EQ(PlayerPrefs::GetInt("AppData", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("Rule_Agree", "x"), "x");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -3), -3);
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));

    // One JSON object from keys to values.
    const auto stored = nlohmann::json::parse(ReadFile(dir / "prefs.json"));
    EXPECT_EQ(stored["AppData"], R"({"first":false})");
    EXPECT_EQ(stored["Rule_Agree"], 1);

    PlayerPrefs::DeleteKey("Rule_Agree");
    EXPECT_FALSE(PlayerPrefs::HasKey("Rule_Agree"));
    // Reads of a missing key or of another kind are ordinary: they must not log a warning either.
    EXPECT_TRUE(logs.empty());
}

TEST_F(PlayerPrefsTest, FileIsPrivateAndTheFolderIsMadePrivate) {
    ASSERT_TRUE(SaveValue("a"));
    struct stat info {};
    ASSERT_EQ(stat((dir / "prefs.json").c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions: read and write for
    // the owner, nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(dir.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(PlayerPrefsTest, EachSaveKeepsThePreviousCopy) {
    ASSERT_TRUE(SaveValue("first"));
    // The first save had no earlier file to keep. After the third, the main file holds "third" and
    // the copy "second", while "first" is gone: one generation is kept.
    EXPECT_FALSE(fs::exists(dir / "prefs.json.bak"));
    ASSERT_TRUE(SaveValue("second"));
    ASSERT_TRUE(SaveValue("third"));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir / "prefs.json"))["AppData"], "third");
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir / "prefs.json.bak"))["AppData"], "second");
    EXPECT_EQ(PlayerPrefs::GetBackupValue("AppData"), "second");
    EXPECT_TRUE(PlayerPrefs::GetBackupValue("missing").is_null());
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

TEST_F(PlayerPrefsTest, UnreadableFileIsKeptAsideAndTheLastGoodCopyUsed) {
    // An unknown key nested 70,000 deep parses with a plain reader and then overflows the
    // stack at every save; past the size limit is a file no save of ours writes.
    const std::string deep = R"({"AppData": "x", "junk": )" + std::string(70000, '[') + std::string(70000, ']') + "}";
    const std::string huge = R"({"AppData": ")" + std::string(5u << 20, 'x') + R"("})";
    struct Case {
        const char* name;
        // A reference, so the 5 MiB text is not copied into the table; the strings must outlive
        // `cases`.
        const std::string& content;
        bool withBackup;
        std::string expected;
    };
    const std::string garbage = "\x01garbage{";
    const Case cases[] = {{"garbage with a previous copy", garbage, true, "good"},
                          {"garbage without one", garbage, false, "<none>"},
                          {"nested too deep", deep, true, "good"},
                          {"too large", huge, true, "good"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        PlayerPrefs::Unload();
        ASSERT_TRUE(SaveValue("good"));
        if (c.withBackup) {
            ASSERT_TRUE(SaveValue("good"));
        }
        WriteFile(dir / "prefs.json", c.content);
        logs.clear();

        EXPECT_EQ(Reload(), c.expected);
        const auto kept = Unreadable(dir);
        ASSERT_EQ(kept.size(), 1u);
        // Compared inside EXPECT_TRUE, so a mismatch does not print megabytes of text.
        EXPECT_TRUE(ReadFile(kept[0]) == c.content) << "kept byte for byte";
        EXPECT_FALSE(logs.empty());
        // The next save writes a good file again.
        ASSERT_TRUE(SaveValue("after"));
        EXPECT_EQ(Reload(), "after");
    }
}

TEST_F(PlayerPrefsTest, TemporaryFilesOfAnInterruptedSaveAreRemovedAtTheNextStart) {
    ASSERT_TRUE(SaveValue("old"));
    ASSERT_TRUE(SaveValue("kept"));
    // Half a record, cut inside a string: were it taken for the real file, the value could not
    // come back as "kept". The .bak holds "old", so falling back to it would show too.
    WriteFile(dir / "prefs.json.tmp", R"({"AppData": "ha)");
    WriteFile(dir / "prefs.json.bak.tmp", "");
    EXPECT_EQ(Reload(), "kept");
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.bak.tmp"));
    EXPECT_TRUE(fs::exists(dir / "prefs.json.bak"));
}

TEST_F(PlayerPrefsTest, ANumberPastTheFloatRangeReadsAsTheDefault) {
    fs::create_directories(dir);
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so the file parses
    // and only the narrowing to float has to be refused.
    WriteFile(dir / "prefs.json", R"({"big": 1e39, "fine": 0.5})");
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetFloat("big", 2.0f), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("fine", 2.0f), 0.5f);
}

TEST_F(PlayerPrefsTest, AJsonValueThatIsNoObjectCountsAsUnreadable) {
    fs::create_directories(dir);
    WriteFile(dir / "prefs.json", "[1, 2]");
    EXPECT_EQ(Reload(), "<none>");
    EXPECT_EQ(Unreadable(dir).size(), 1u);
}

TEST_F(PlayerPrefsTest, SaveThatCannotWriteReportsFailure) {
    fs::create_directories(root);
    // A plain file where a folder is needed makes creating "data" fail for any user, root
    // included, which permission bits would not.
    WriteFile(root / "plainfile", "x");
    engine::Paths::SetDataDir(root / "plainfile" / "data");
    PlayerPrefs::Unload();
    EXPECT_FALSE(SaveValue("v"));
    EXPECT_FALSE(logs.empty());
}

// A save stopped at each step leaves the disk as a crash there would: the record read back
// is whole, the old one before the new file is in place and the new one after.
TEST_F(PlayerPrefsTest, InterruptedSaveLeavesOldOrNewRecord) {
    struct Case {
        Step step;
        const char* expected;
    };
    const Case cases[] = {{Step::OpenTemp, "old"},   {Step::WriteTemp, "old"},   {Step::SyncTemp, "old"},
                          {Step::KeepBackup, "old"}, {Step::ReplaceFile, "old"}, {Step::SyncFolder, "new"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        fs::remove_all(dir);
        PlayerPrefs::Unload();
        // The two values tell the files apart: "old" is in the main file and "older" in its copy,
        // so a needless fall back to the copy would read "older".
        ASSERT_TRUE(SaveValue("older"));
        ASSERT_TRUE(SaveValue("old"));
        logs.clear();

        // Returning false stops the save before the named step is done: at ReplaceFile the old
        // record still stands, at SyncFolder the new one is already in place, yet Save reports
        // failure. The hook refers to `c`, so it is cleared within the same round.
        PlayerPrefs::SetSaveHook([&](Step step) { return step != c.step; });
        EXPECT_FALSE(SaveValue("new"));
        PlayerPrefs::SetSaveHook(nullptr);

        EXPECT_EQ(Reload(), c.expected);
        EXPECT_TRUE(Unreadable(dir).empty());
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // vector.
        EXPECT_TRUE(logs.empty()) << logs.front();
        // A leftover temporary file does not stop the next save.
        ASSERT_TRUE(SaveValue("next"));
        EXPECT_EQ(Reload(), "next");
    }
}

// A real process killed at a moment of its choosing while it saves large records over and
// over: whatever moment it died, the file read back is one of the records it wrote whole.
TEST_F(PlayerPrefsTest, ProcessKilledWhileSavingLeavesAWholeRecord) {
    ASSERT_TRUE(SaveValue("start"));
    // Long records stretch each save, which makes it likelier that the kill lands in the middle of
    // one.
    const std::string bulk(200000, 'x');
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child loops until it is killed, so it never returns into the test runner or reaches
        // TearDown, which would delete the folder the parent still uses.
        if (child == 0) {
            PlayerPrefs::Unload();
            engine::RemoveLogListener(listener);
            for (int i = 0;; ++i) {
                PlayerPrefs::SetString("AppData", "n" + std::to_string(i) + bulk);
                PlayerPrefs::Save();
            }
        }
        // The delay grows from 2,000 to 20,700 microseconds over the twelve rounds, so the kill
        // falls at different points of the loop.
        usleep(static_cast<useconds_t>(2000 + round * 1700));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting reaps the child and makes sure it has stopped writing before the folder is read.
        waitpid(child, &status, 0);

        const std::string value = Reload();
        // "start" remains if no save of a child got through. Otherwise a whole record is 'n', a
        // number and all 200,000 x's at the end; one cut short fails the size or the tail
        // comparison.
        const bool whole = value == "start" || (value.size() > bulk.size() && value[0] == 'n' &&
                                                value.compare(value.size() - bulk.size(), bulk.size(), bulk) == 0);
        EXPECT_TRUE(whole) << value.substr(0, 40);
        EXPECT_TRUE(Unreadable(dir).empty());
    }
}

}  // namespace
