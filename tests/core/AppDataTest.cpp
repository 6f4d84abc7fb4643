// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CoreTestSupport.h"
#include "core/AppData.h"
#include "core/DynamicData.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/Settings.h"
#include "platform/time/Random.h"

namespace {
using nlohmann::json;
using nlohmann::ordered_json;

// These names are the stored format, odd spellings and capitals included. Renaming one would make
// existing records miss that key and load its default, losing the player's value. The order
// matters too, since the first test compares the keys as a sequence.
const std::vector<std::string> kKeys = {"first",
                                        "firstMain",
                                        "languageType",
                                        "id",
                                        "nickName",
                                        "avatarUrl",
                                        "moneyNum",
                                        "atk",
                                        "maxbloodVolume",
                                        "firstGame",
                                        "atkLv",
                                        "hpLv",
                                        "offLineLv",
                                        "beginSwitchTime",
                                        "switchTime",
                                        "volume",
                                        "isEffectOn",
                                        "isMusicOn",
                                        "isVibration",
                                        "lv_Id",
                                        "killNum",
                                        "totaldamage",
                                        "myTime",
                                        "yesDay",
                                        "yesDayAll",
                                        "dayHaveOk",
                                        "signInBool",
                                        "maxBool",
                                        "nowPlayerId",
                                        "lockPlayerBool",
                                        "tailId",
                                        "unLockTailBool",
                                        "unLockScenesBool",
                                        "scenesLevelAll",
                                        "grasslandBoss",
                                        "snowBoss",
                                        "OfficeBoss",
                                        "scenesLevelOK",
                                        "unLockWeaponBool",
                                        "weaponId",
                                        "teaching",
                                        "teachingBool",
                                        "haveInterBool",
                                        "tryType",
                                        "tryId",
                                        "adNum",
                                        "useTryBool",
                                        "fourBool",
                                        "rewardNum",
                                        "stopClickNum",
                                        "stopClickIn"};

// The stored text of the record, as the preferences file on disk holds it.
ordered_json StoredRecord(const std::filesystem::path& dir) {
    std::ifstream in(dir / "prefs.json");
    std::ostringstream text;
    text << in.rdbuf();
    // Two parses are needed because the file is a JSON object whose "AppData" value is itself JSON
    // text. The inner one uses ordered_json, since plain json sorts its keys and would hide the
    // stored order. A missing entry throws and fails the test.
    return ordered_json::parse(json::parse(text.str()).at("AppData").get<std::string>());
}

std::vector<std::string> Keys(const ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// A stored record: the fresh defaults with `patch` laid over them.
void Store(const json& patch) {
    // The dump is parsed again to get from the record's ordered JSON to plain json, the type of
    // the patch.
    json record = json::parse(AppData().ToJson().dump());
    // merge_patch replaces arrays whole, so a patch with a two-entry list really stores two
    // entries and is not filled up from the defaults.
    record.merge_patch(patch);
    // The value is set in the preferences but not saved to disk, which is enough for the next
    // AppData::instance() to load it.
    engine::PlayerPrefs::SetString("AppData", record.dump());
}

class AppDataTest : public ::testing::Test {
protected:
    coretest::ScopedDataDir data;
    coretest::LogCapture log;
};

TEST_F(AppDataTest, FirstStartStoresEveryKeyInOrderWithTheDefaults) {
    // The source is set before the first instance() call, because a fresh record gets its id when
    // it is created.
    AppData::SetDeviceIdSource([] { return std::string("device-42"); });
    AppData& record = AppData::instance();
    EXPECT_EQ(&record, &AppData::instance());
    // StoredRecord reads the file on disk, so the record has to be saved first.
    ASSERT_TRUE(AppData::SaveData());

    const ordered_json stored = StoredRecord(data.dir);
    ASSERT_EQ(stored.size(), 51u);
    EXPECT_EQ(Keys(stored), kKeys);
    // Values are compared apart from key order, which the check above covers. A changed default
    // fails here, and so would a new key until it is added to both this text and kKeys.
    const json expected = json::parse(R"({
        "first": false, "firstMain": true, "languageType": 0, "id": "device-42", "nickName": "", "avatarUrl": "",
        "moneyNum": 0.0, "atk": 1, "maxbloodVolume": 2.0, "firstGame": false, "atkLv": 0, "hpLv": 0,
        "offLineLv": 0, "beginSwitchTime": "", "switchTime": 0, "volume": 1.0, "isEffectOn": true,
        "isMusicOn": true, "isVibration": true, "lv_Id": 1, "killNum": 0, "totaldamage": 0, "myTime": "myTime",
        "yesDay": 0, "yesDayAll": 0, "dayHaveOk": [false, false, false, false, false, false],
        "signInBool": false, "maxBool": false, "nowPlayerId": 0,
        "lockPlayerBool": [true, false, false, false, false, false], "tailId": 0,
        "unLockTailBool": [true, false, false, false, false, false], "unLockScenesBool": [true, false, false, false],
        "scenesLevelAll": [60, 60, 60, 60], "grasslandBoss": [10, 20], "snowBoss": [10, 20],
        "OfficeBoss": [10, 20], "scenesLevelOK": [0, 0, 0, 0],
        "unLockWeaponBool": [true, false, false, false, false], "weaponId": 0, "teaching": 1,
        "teachingBool": false, "haveInterBool": false, "tryType": 0, "tryId": 0, "adNum": 0,
        "useTryBool": false, "fourBool": false, "rewardNum": 0.0, "stopClickNum": 0, "stopClickIn": 2})");
    EXPECT_EQ(json::parse(stored.dump()), expected);
    // Creating a record from nothing is not a repair, so it logs nothing.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(AppDataTest, WithoutADeviceIdentifierTheIdIsAnUpperCaseMd5) {
    const std::regex md5("^[0-9A-F]{32}$");
    // Both "-1" and an empty text mean that the device has no identifier. "-1" must not be taken
    // as the id, or all such devices would share it.
    for (const char* device : {"-1", ""}) {
        SCOPED_TRACE(device);
        // The pointer is captured by value and points to a string literal, so the source stays
        // valid after the loop has moved on.
        AppData::SetDeviceIdSource([device] { return std::string(device); });
        const std::string a = AppData::MakeId();
        const std::string b = AppData::MakeId();
        EXPECT_TRUE(std::regex_match(a, md5)) << a;
        EXPECT_NE(a, b);  // a new random draw each time
    }
    AppData::SetDeviceIdSource(nullptr);  // the default source has no identifier
    // This is the test's first use of the record, so its id is made with the default source.
    EXPECT_TRUE(std::regex_match(AppData::instance().id, md5));
}

TEST_F(AppDataTest, StoredRecordLoadsAsStoredExceptTheLanguage) {
    struct Case {
        const char* setting;  // nullptr: not set
        int stored;
        Enums::LanguageType loaded;
    };
    // The setting decides and the stored value does not: a stored 1 loads as Chinese with the
    // setting unset, "chinese" or unknown, and "english" gives English over a stored 0.
    const Case cases[] = {{nullptr, 1, Enums::LanguageType::Chinese},
                          {"chinese", 1, Enums::LanguageType::Chinese},
                          {"english", 0, Enums::LanguageType::English},
                          {"klingon", 1, Enums::LanguageType::Chinese}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "unset");
        // Clearing keeps the previous case's language from leaking into a case that sets none.
        engine::Settings::Get().Clear();
        if (c.setting) engine::Settings::Get().Set("language", c.setting);
        Store({{"languageType", c.stored},
               {"id", "abc"},
               {"moneyNum", 1234.5},
               {"scenesLevelAll", {30, 40, 50, 60}},
               {"lv_Id", 75},
               {"switchTime", 18446744073709551615ull}});
        // Drops the record already in memory; without this, instance() would return the one loaded
        // for the previous case.
        AppData::ResetInstance();
        const AppData& record = AppData::instance();
        EXPECT_EQ(record.languageType, c.loaded);
        EXPECT_EQ(record.id, "abc");
        EXPECT_DOUBLE_EQ(record.moneyNum, 1234.5);
        EXPECT_EQ(record.scenesLevelAll, (std::vector<int>{30, 40, 50, 60}));
        EXPECT_EQ(record.lv_Id, 75);
        // This is the largest unsigned 64-bit value. Reading it through a signed integer or a
        // double would change it.
        EXPECT_EQ(record.switchTime, 18446744073709551615ull);
    }
}

TEST_F(AppDataTest, MissingKeysTakeTheDefaults) {
    engine::PlayerPrefs::SetString("AppData", R"({"moneyNum": 99, "teaching": 4})");
    const AppData& record = AppData::instance();
    EXPECT_DOUBLE_EQ(record.moneyNum, 99.0);
    EXPECT_EQ(record.teaching, 4);
    // This key is absent from the stored text, so the value is the default of 2, not zero.
    EXPECT_EQ(record.stopClickIn, 2);
    EXPECT_EQ(record.lockPlayerBool, AppData().lockPlayerBool);
    EXPECT_FALSE(record.id.empty());  // a record without an identity gets one
    // An absent key is normal, as in a record saved before the key existed, so it is filled in
    // without a repair line. RepairsOnLoad covers values that are present but wrong.
    EXPECT_TRUE(log.lines.empty());
}

// Each broken stored value is mended on load with one log line per repair naming the
// field; valid values are kept as stored.
TEST_F(AppDataTest, RepairsOnLoad) {
    struct Case {
        json patch;
        // The log check uses this name too, so it must be the field that is repaired, which need
        // not be the first one in the patch: tryId is checked while tryType sets its limit.
        const char* field;  // the field to look at
        json expected;
        // Counts log lines, not changed entries. A list that is too short is one repair however
        // many entries are added, and a bad entry in it is another: {true, "x", true} in dayHaveOk
        // gives two.
        int repairs;
    };
    // Many cases sit on both sides of a limit: lv_Id keeps 241 and resets 242 to 1, and yesDay
    // keeps 5 and resets 6 to 0. The limit of nowPlayerId follows the stored list, so 7 is valid
    // with eight entries while 6 is not with six. Whole numbers written as 90.0 or 3.0 are
    // accepted, but 2.5 is not. In scenesLevelOK, 61 is cut to 60 and -2 raised to 0, each as its
    // own repair.
    const std::vector<Case> cases = {
        {{{"nowPlayerId", 6}}, "nowPlayerId", 0, 1},
        {{{"nowPlayerId", 7}, {"lockPlayerBool", {true, true, true, true, true, true, true, true}}},
         "nowPlayerId",
         7,
         0},
        {{{"weaponId", -1}}, "weaponId", 0, 1},
        {{{"tailId", 99}}, "tailId", 0, 1},
        {{{"yesDay", 6}}, "yesDay", 0, 1},
        {{{"yesDay", 5}}, "yesDay", 5, 0},
        {{{"lv_Id", 0}}, "lv_Id", 1, 1},
        {{{"lv_Id", 242}}, "lv_Id", 1, 1},
        {{{"lv_Id", 241}}, "lv_Id", 241, 0},
        {{{"teaching", 0}}, "teaching", 1, 1},
        {{{"stopClickIn", 0}}, "stopClickIn", 2, 1},
        {{{"tryType", 9}}, "tryType", 0, 1},
        {{{"tryType", 2}, {"tryId", 5}}, "tryId", 0, 1},
        {{{"tryType", 2}, {"tryId", 4}}, "tryId", 4, 0},
        {{{"moneyNum", "lots"}}, "moneyNum", 0.0, 1},
        {{{"switchTime", -5}}, "switchTime", 0, 1},
        {{{"switchTime", 90.0}, {"atkLv", 3.0}}, "atkLv", 3, 0},
        {{{"atkLv", 2.5}}, "atkLv", 0, 1},
        {{{"killNum", 4294967296}}, "killNum", 0, 1},
        {{{"lockPlayerBool", {true, true}}}, "lockPlayerBool", {true, true, false, false, false, false}, 1},
        {{{"dayHaveOk", {true, "x", true}}}, "dayHaveOk", {true, false, true, false, false, false}, 2},
        {{{"scenesLevelAll", {60, 0}}}, "scenesLevelAll", {60, 60, 60, 60}, 2},
        {{{"scenesLevelOK", {61, -2, 5, 0}}}, "scenesLevelOK", {60, 0, 5, 0}, 2},
        {{{"unLockScenesBool", 3}}, "unLockScenesBool", {true, false, false, false}, 1},
        // Past the float's range: read as infinity, they would be written back as null.
        {{{"volume", 1e39}}, "volume", 1.0, 1},
        {{{"rewardNum", 1e308}}, "rewardNum", 0.0, 1},
        {{{"maxbloodVolume", -1e39}}, "maxbloodVolume", 2.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patch.dump());
        AppData::ResetInstance();
        // The log is shared by all cases, so it is emptied before the lines of this one are
        // counted.
        log.Clear();
        json patch = c.patch;
        patch["atk"] = 5;  // a valid neighbour that must survive
        Store(patch);

        // Reading the loaded record through ToJson lets one loop compare any field by name,
        // whatever its type.
        const json loaded = json::parse(AppData::instance().ToJson().dump());
        EXPECT_EQ(loaded[c.field], c.expected);
        EXPECT_EQ(loaded["atk"], 5);
        EXPECT_EQ(log.lines.size(), static_cast<size_t>(c.repairs));
        // Together with the total above, this proves that the logged lines all name the expected
        // field and that no neighbour was repaired as well.
        EXPECT_EQ(log.CountContaining(std::string("AppData: repaired ") + c.field), static_cast<size_t>(c.repairs));
    }
}

// The ownership lists hold one entry per row of the item tables: a fresh record is made that
// long, an older record made for shorter tables is padded with locked entries and keeps
// what it owns, and tables that grow while a record is loaded pad it at once.
TEST_F(AppDataTest, OwnershipListsFollowTheItemTables) {
    // The item counts outlive the record. The destructor restores them even when an ASSERT leaves
    // the test early, so later tests see the default list lengths.
    struct Reset {
        ~Reset() { AppData::SetItemCounts({}); }
    } reset;
    // The counts are for players, weapons and tails, in that order, as the sizes 8, 9 and 7
    // further down show. They are set before instance() so that the fresh record is made with
    // them.
    AppData::SetItemCounts({6, 7, 6});
    const json fresh = json::parse(AppData::instance().ToJson().dump());
    EXPECT_EQ(fresh["unLockWeaponBool"], json({true, false, false, false, false, false, false}));
    EXPECT_EQ(fresh["lockPlayerBool"].size(), 6u);
    // A new record starts at the right length, so nothing has to be padded or logged.
    EXPECT_TRUE(log.lines.empty());

    AppData::ResetInstance();
    Store({{"unLockWeaponBool", {true, false, true, false, true}}, {"weaponId", 4}});
    const json older = json::parse(AppData::instance().ToJson().dump());
    // Five stored entries meet a table of seven: the first five keep their values and two locked
    // ones are added.
    EXPECT_EQ(older["unLockWeaponBool"], json({true, false, true, false, true, false, false}));
    // Index 4 was valid in the old list and stays so, because padding does not move entries.
    EXPECT_EQ(older["weaponId"], 4);
    EXPECT_EQ(log.CountContaining("AppData: repaired unLockWeaponBool"), 1u);

    // A weapon of the padded part can be owned and chosen.
    AppData::instance().unLockWeaponBool[6] = true;
    // Index 6 is the last of the seven entries, so it is in range before the tables grow again.
    AppData::instance().weaponId = 6;
    AppData::SetItemCounts({8, 9, 7});
    // The loaded record grew from seven to nine entries without a reload. Code that indexes the
    // list by a row of the new table depends on this.
    EXPECT_EQ(AppData::instance().unLockWeaponBool.size(), 9u);
    EXPECT_EQ(AppData::instance().lockPlayerBool.size(), 8u);
    EXPECT_EQ(AppData::instance().unLockTailBool.size(), 7u);
    EXPECT_TRUE(AppData::instance().unLockWeaponBool[6]);
    EXPECT_EQ(AppData::instance().weaponId, 6);

    // Shorter tables never cut a list.
    AppData::SetItemCounts({2, 2, 2});
    // A cut to 2 would drop weapon 6, which the player owns and has chosen.
    EXPECT_EQ(AppData::instance().unLockWeaponBool.size(), 9u);
}

TEST_F(AppDataTest, RecordStoredAsAnObjectRatherThanTextLoads) {
    // The order matters: the preferences are loaded first, then the file is written behind their
    // back, and Restart makes the next read come from disk.
    engine::PlayerPrefs::GetValue("AppData");  // loads the empty store
    std::filesystem::create_directories(data.dir);
    // The stream is a temporary, so it is closed and the file complete at the end of this
    // statement, before the restart.
    std::ofstream(data.dir / "prefs.json") << R"({"AppData": {"moneyNum": 12, "teaching": 4}})";
    coretest::ScopedDataDir::Restart();
    EXPECT_DOUBLE_EQ(AppData::instance().moneyNum, 12.0);
    EXPECT_EQ(AppData::instance().teaching, 4);
    // An object in place of the usual text is an accepted form, not an unreadable record, so no
    // error is logged.
    EXPECT_TRUE(log.errors.empty());
}

// The brackets balance, so this is well-formed JSON and differs from the cut-off text. The trouble
// is the depth of 100000 levels in a field that should hold text.
const std::string kDeepField =
    R"({"moneyNum": 5, "nickName": )" + std::string(100000, '[') + std::string(100000, ']') + "}";

TEST_F(AppDataTest, UnreadableRecordIsKeptAsideAndThePreviousGoodCopyUsed) {
    struct Case {
        const char* name;
        bool goodBackup;
        json broken;
        std::string keptText;
        double money;
    };
    const Case cases[] = {
        {"cut-off text, previous copy", true, "{\"moneyNum\": 5", "{\"moneyNum\": 5", 321.0},
        {"cut-off text, no usable copy", false, "{\"moneyNum\": 5", "{\"moneyNum\": 5", 0.0},
        {"a number, previous copy", true, 42, "42", 321.0},
        // Deep nesting in a field once crashed the repair's log line before the copy was tried.
        {"a field nested too deep, previous copy", true, kDeepField, kDeepField, 321.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a directory of its own, so the count of files kept aside starts from
        // zero.
        coretest::ScopedDataDir fresh;
        // The store's previous copy holds a good record (or garbage as well).
        Store({{"moneyNum", 321.0}});
        // Overwrites the good record before the first save, so neither the current nor the
        // previous copy can be used and the money falls back to 0.
        if (!c.goodBackup) engine::PlayerPrefs::SetString("AppData", "[[[");
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        if (c.broken.is_string()) {
            engine::PlayerPrefs::SetString("AppData", c.broken.get<std::string>());
        } else {
            // Stores a real number, not the text "42", which covers a value of the wrong type. It
            // is still kept aside as text.
            engine::PlayerPrefs::SetInt("AppData", c.broken.get<int>());
        }
        // The second save is what turns the content of the first into the previous copy. With one
        // save there would be nothing to fall back on.
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        // Forces the load below to read both copies from disk.
        coretest::ScopedDataDir::Restart();
        log.Clear();

        EXPECT_DOUBLE_EQ(AppData::instance().moneyNum, c.money);
        // ASSERT is needed because front() on an empty list is undefined behaviour.
        ASSERT_FALSE(log.errors.empty());
        EXPECT_NE(log.errors.front().find("AppData: the stored record is unreadable"), std::string::npos);
        // The unreadable value is kept in a file of its own beside the store.
        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(fresh.dir)) {
            // The part of the name after this prefix is left open, so the file is found by the
            // prefix.
            if (entry.path().filename().string().starts_with("AppData.unreadable-")) {
                std::ifstream in(entry.path());
                std::ostringstream text;
                text << in.rdbuf();
                kept.push_back(text.str());
            }
        }
        // Comparing whole lists checks two things: one file was written, and it holds the
        // unreadable value unchanged.
        EXPECT_EQ(kept, std::vector<std::string>{c.keptText});
        // Saving writes a good record over it.
        ASSERT_TRUE(AppData::SaveData());
        // StoredRecord would throw if the broken text were still there. The full 51 keys show that
        // a complete record replaced it.
        EXPECT_EQ(StoredRecord(fresh.dir).size(), 51u);
    }
}

TEST(DynamicDataTest, OneSharedScratchRecord) {
    // The record is shared by the whole process, so it is reset first in case an earlier test left
    // values in it.
    DynamicData::ResetInstance();
    DynamicData::Instance().nowScore = 12;
    EXPECT_EQ(DynamicData::Instance().nowScore, 12);
    DynamicData::ResetInstance();
    // After a reset the score is back at 0, so 12 did not carry over.
    EXPECT_EQ(DynamicData::Instance().nowScore, 0);
}

}  // namespace
