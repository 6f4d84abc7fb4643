// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The key-value preferences store: integers, floats and texts by key, kept in memory and
// written to disk only by Save(). The file is `prefs.json` in Paths::dataDir(), one JSON
// object from keys to values. It is loaded on first use and lives for the program run.
//
// Saving is atomic: the new content goes to a temporary file that is flushed and synced,
// the current file is kept as `prefs.json.bak`, then the temporary file is renamed over
// the current one. A crash at any point leaves the old or the new content readable.
// A file that cannot be read is moved aside (kept, and reported in the log) and the store
// starts from the last good copy, or empty.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    // The stored value as it is, whatever its kind; null when there is none.
    static nlohmann::json GetValue(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store to disk; false (and a log line) when it could not, in which case
    // the file on disk is still the previous one.
    static bool Save();

    // The value stored under `key` in the kept previous copy (`prefs.json.bak`); null when
    // that copy is unreadable or has no such key. Lets a record that turns out unreadable
    // fall back to its last good version.
    static nlohmann::json GetBackupValue(std::string_view key);

    // Keeps `content` (an unreadable record found inside the store) in a file of its own
    // beside the store, named `<name>.unreadable-<time>`; returns the file, or an empty
    // path when it could not be written (logged).
    static std::filesystem::path KeepAside(std::string_view name, std::string_view content);

    // Forgets the in-memory content without saving; the next call loads from disk again
    // (tests, and a change of data folder before the game starts).
    static void Unload();

    static std::filesystem::path FilePath();
    static std::filesystem::path BackupPath();

    // The steps of a save, in order, for tests that interrupt it.
    enum class SaveStep { OpenTemp, WriteTemp, SyncTemp, KeepBackup, ReplaceFile, SyncFolder };
    // Called before each step; returning false stops the save right there, leaving the disk
    // as a crash at that point would (WriteTemp stops after writing half the bytes).
    using SaveHook = std::function<bool(SaveStep)>;
    static void SetSaveHook(SaveHook hook);
};

}  // namespace engine
