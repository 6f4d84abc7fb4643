// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Enums.h"

// The one stored record of the player's progress and settings. One shared instance lives
// for the whole program run: it is loaded (or made fresh) on first use of instance(),
// every part of the game changes its fields in place, and only the application shell
// writes it back with SaveData() (on focus loss and at quit). The stored form is one JSON
// object under the preferences key "AppData", one key per field, in the order below.
//
// APPDATA_FIELDS(X) lists the fields once, as X(type, name, default), so the stored key
// order cannot drift from the declaration.
#define APPDATA_FIELDS(X)                                                                              \
    X(bool, first, false)                                                                              \
    X(bool, firstMain, true)                                                                           \
    X(Enums::LanguageType, languageType, Enums::LanguageType::Chinese)                                 \
    X(std::string, id, "")                                                                             \
    X(std::string, nickName, "")                                                                       \
    X(std::string, avatarUrl, "")                                                                      \
    X(double, moneyNum, 0.0)                                                                           \
    X(int, atk, 1)                                                                                     \
    X(float, maxbloodVolume, 2.0f)                                                                     \
    X(bool, firstGame, false)                                                                          \
    X(int, atkLv, 0)                                                                                   \
    X(int, hpLv, 0)                                                                                    \
    X(int, offLineLv, 0)                                                                               \
    X(std::string, beginSwitchTime, "")                                                                \
    X(std::uint64_t, switchTime, 0)                                                                    \
    X(float, volume, 1.0f)                                                                             \
    X(bool, isEffectOn, true)                                                                          \
    X(bool, isMusicOn, true)                                                                           \
    X(bool, isVibration, true)                                                                         \
    X(int, lv_Id, 1)                                                                                   \
    X(int, killNum, 0)                                                                                 \
    X(int, totaldamage, 0)                                                                             \
    X(std::string, myTime, "myTime")                                                                   \
    X(int, yesDay, 0)                                                                                  \
    X(int, yesDayAll, 0)                                                                               \
    X(std::vector<bool>, dayHaveOk, (std::vector<bool>{false, false, false, false, false, false}))     \
    X(bool, signInBool, false)                                                                         \
    X(bool, maxBool, false)                                                                            \
    X(int, nowPlayerId, 0)                                                                             \
    X(std::vector<bool>, lockPlayerBool, (std::vector<bool>{true, false, false, false, false, false})) \
    X(int, tailId, 0)                                                                                  \
    X(std::vector<bool>, unLockTailBool, (std::vector<bool>{true, false, false, false, false, false})) \
    X(std::vector<bool>, unLockScenesBool, (std::vector<bool>{true, false, false, false}))             \
    X(std::vector<int>, scenesLevelAll, (std::vector<int>{60, 60, 60, 60}))                            \
    X(std::vector<int>, grasslandBoss, (std::vector<int>{10, 20}))                                     \
    X(std::vector<int>, snowBoss, (std::vector<int>{10, 20}))                                          \
    X(std::vector<int>, OfficeBoss, (std::vector<int>{10, 20}))                                        \
    X(std::vector<int>, scenesLevelOK, (std::vector<int>{0, 0, 0, 0}))                                 \
    X(std::vector<bool>, unLockWeaponBool, (std::vector<bool>{true, false, false, false, false}))      \
    X(int, weaponId, 0)                                                                                \
    X(int, teaching, 1)                                                                                \
    X(bool, teachingBool, false)                                                                       \
    X(bool, haveInterBool, false)                                                                      \
    X(Enums::TryType, tryType, Enums::TryType::No)                                                     \
    X(int, tryId, 0)                                                                                   \
    X(int, adNum, 0)                                                                                   \
    X(bool, useTryBool, false)                                                                         \
    X(bool, fourBool, false)                                                                           \
    X(float, rewardNum, 0.0f)                                                                          \
    X(int, stopClickNum, 0)                                                                            \
    X(int, stopClickIn, 2)

class AppData {
public:
#define APPDATA_DECLARE_FIELD(type, name, value) type name = value;
    APPDATA_FIELDS(APPDATA_DECLARE_FIELD)
#undef APPDATA_DECLARE_FIELD

    static constexpr const char* kPrefsKey = "AppData";

    // The shared record, loaded from the preferences store or made fresh on first use.
    static AppData& instance();
    // Writes the shared record under "AppData" and flushes the store to disk at once.
    // False when the disk write failed (the previous file is then still intact).
    static bool SaveData();
    // Forgets the shared record; the next instance() loads again (tests).
    static void ResetInstance();

    // The rows of the hero, weapon and trail tables. The ownership lists of the record hold
    // one entry per row, so every item a table offers can be owned; a fresh record is made
    // that long and an older, shorter one is padded on load. Counts below the lists' own
    // defaults change nothing. Pads the shared record at once when it is already loaded.
    struct ItemCounts {
        int heroes = 0;
        int weapons = 0;
        int tails = 0;
    };
    static void SetItemCounts(ItemCounts counts);
    // The defaults of the table above with the ownership lists as long as the item tables.
    static AppData Defaults();

    // A record with the defaults and this installation's identity.
    static AppData CreateFresh();
    // The stored form: every key, in declaration order.
    nlohmann::ordered_json ToJson() const;
    // Reads a stored object: missing keys take their defaults, values of the wrong kind
    // and out-of-range indexes are put back to their defaults, short lists are padded
    // with their defaults. Logs one line per repair.
    static AppData FromJson(const nlohmann::json& stored);

    // Brings indexes and list lengths into range (as FromJson does); returns the number
    // of repairs made, each logged.
    int Repair();

    // Where the device identifier comes from; "-1" means the device has none. The device
    // layer replaces the default source, which has none.
    using DeviceIdSource = std::function<std::string()>;
    static void SetDeviceIdSource(DeviceIdSource source);
    // The identity of a fresh record: the device identifier, or when there is none an MD5
    // over the current millisecond and a random draw (32 upper-case hex digits).
    static std::string MakeId();

    // The campaign as the record counts it: the global number of scene `scene`'s first
    // level, the scene a global level lies in (the last for a level past the end), and a
    // scene's boss levels (none for the desert).
    static constexpr int kSceneCount = 4;
    int SceneFirstLevel(int scene) const;
    int SceneOfLevel(int lvId) const;
    const std::vector<int>& SceneBossLevels(int scene) const;
};
