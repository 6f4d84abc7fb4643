// SPDX-License-Identifier: MIT
#include "platform/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/json/JsonReader.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserStorage.h"
#endif

namespace engine {
namespace {
namespace fs = std::filesystem;

// Keeps the preferences as one JSON object in memory, loads it lazily and replaces the file on
// disk in crash-tolerant steps. The accessors go through Load, which does its work once until
// Unload resets it; changes stay in memory until Save. Loading tries the main file, then the
// backup, then starts empty, renaming unreadable files out of the way. Saving writes and syncs a
// temporary file, links the current file as the backup and renames the temporary one into place.
constexpr const char* kFileName = "prefs.json";
// The store is one object of plain values and records a few levels deep; anything deeper
// or larger is no file this game wrote, and is treated as unreadable.
constexpr JsonLimits kLimits{.maxDepth = 8, .maxBytes = 4u << 20};

// State shared by all the static calls. The folder is fixed when Load runs, so a later
// Paths::SetDataDir takes effect only after Unload; the hook survives Unload.
struct Store {
    bool loaded = false;
    fs::path dir;
    nlohmann::json values = nlohmann::json::object();
    PlayerPrefs::SaveHook hook;
};

Store& TheStore() {
    static Store store;
    return store;
}

fs::path FileIn(const fs::path& dir) { return dir / kFileName; }
fs::path BackupIn(const fs::path& dir) { return dir / (std::string(kFileName) + ".bak"); }

std::string Reason() { return std::strerror(errno); }

enum class ReadResult { Ok, Missing, Unreadable };

// Leaves `out` untouched unless the result is Ok. Missing and Unreadable are kept apart because
// only an unreadable file has content worth moving aside.
ReadResult ReadObject(const fs::path& file, nlohmann::json& out) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return ReadResult::Missing;
    std::string error;
    nlohmann::json parsed = ReadJsonFile(file, &error, kLimits);
    // Valid JSON of another kind, such as an array, is refused too, since the store looks values
    // up by key.
    if (parsed.is_discarded() || !parsed.is_object()) {
        LogWarning("Preferences: " + file.string() + " " + (error.empty() ? "holds no JSON object" : "is " + error));
        return ReadResult::Unreadable;
    }
    out = std::move(parsed);
    return ReadResult::Ok;
}

// A name beside `file` that is not taken yet: `<file>.unreadable-<UTC time>[-n]`.
fs::path AsideName(const fs::path& file) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    fs::path target = file.string() + ".unreadable-" + stamp;
    std::error_code ec;
    // Two files set aside within the same second get the same stamp, so the second one ends in -1,
    // the third in -2.
    for (int n = 1; fs::exists(target, ec); ++n)
        target = file.string() + ".unreadable-" + stamp + "-" + std::to_string(n);
    return target;
}

// Keeps an unreadable file under a new name beside it, so nothing the player had is lost.
void MoveAside(const fs::path& file) {
    const fs::path target = AsideName(file);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        LogError("Preferences: could not move the unreadable " + file.string() + " aside: " + ec.message());
    } else {
        LogError("Preferences: " + file.string() + " is unreadable; kept as " + target.string());
    }
}

// An interrupted save leaves its temporary files behind; the kept copies are complete
// without them, and the next save would only truncate them anyway.
void RemoveStaleTemporaries(const fs::path& file, const fs::path& backup) {
    for (const fs::path& temp : {fs::path(file.string() + ".tmp"), fs::path(backup.string() + ".tmp")}) {
        std::error_code ec;
        if (fs::remove(temp, ec)) LogInfo("Preferences: removed " + temp.string() + " left by an interrupted save");
    }
}

void Load() {
    Store& s = TheStore();
    if (s.loaded) return;
    // Set before reading, so a failed load is not tried again on every access.
    s.loaded = true;
    s.dir = Paths::dataDir();
    s.values = nlohmann::json::object();
    const fs::path file = FileIn(s.dir);
    const fs::path backup = BackupIn(s.dir);

    RemoveStaleTemporaries(file, backup);
    const ReadResult main = ReadObject(file, s.values);
    if (main == ReadResult::Ok) return;
    // Moving it away also protects the backup: left in place, the unreadable file would become the
    // new backup at the next save.
    if (main == ReadResult::Unreadable) MoveAside(file);

    // Reached for a missing main file as well, so a good backup is used even when the main file is
    // gone. On a first run both are missing and the store starts empty without a warning.
    nlohmann::json previous;
    const ReadResult old = ReadObject(backup, previous);
    if (old == ReadResult::Ok) {
        s.values = std::move(previous);
        LogWarning("Preferences: starting from the previous copy " + backup.string());
        return;
    }
    if (old == ReadResult::Unreadable) MoveAside(backup);
    if (main == ReadResult::Unreadable) LogWarning("Preferences: starting empty");
}

// The pointer leads into the store itself, so use it before the store is changed or unloaded.
const nlohmann::json* FindValue(std::string_view key) {
    Load();
    const auto& values = TheStore().values;
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

bool Step(PlayerPrefs::SaveStep step) {
    const auto& hook = TheStore().hook;
    return !hook || hook(step);
}

// Creates the missing folders of `dir` readable by the player only.
bool EnsureFolder(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    fs::path partial;
    // Walks down from the first path component, so missing parents are made before their children.
    // EEXIST is accepted because another process may create the folder between the check and
    // mkdir.
    for (const auto& part : dir) {
        partial /= part;
        if (fs::is_directory(partial, ec)) continue;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            LogError("Preferences: cannot create " + partial.string() + ": " + Reason());
            return false;
        }
    }
    return true;
}

// write() may take fewer bytes than asked: if it takes 60 of 100, the next turn sends the
// remaining 40. A call interrupted by a signal is repeated.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool SyncFolder(const fs::path& dir) {
#ifdef __EMSCRIPTEN__
    // In a browser the folder lives in memory; it is durable once copied to IndexedDB.
    (void)dir;
    BrowserStorage::Persist();
    return true;
#endif
    // Syncing a file does not cover its name; the folder is synced so that the renames survive a
    // power loss.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Keeps the current file as the backup without ever leaving the folder without a
// current file: a hard link (or a copy) goes to a temporary name, then replaces the backup.
bool KeepBackup(const fs::path& file, const fs::path& backup) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return true;
    const fs::path staging = backup.string() + ".tmp";
    // link() fails when the target name exists. A staging name can be left over even after a
    // successful rename, which does nothing when both names already link to the same file.
    fs::remove(staging, ec);
    // The link shares the current file's data instead of copying it. This holds the old content
    // only because Save replaces the current file by rename and does not write into it. File
    // systems without hard links get the copy.
    if (::link(file.c_str(), staging.c_str()) != 0) {
        fs::copy_file(file, staging, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            LogError("Preferences: cannot keep the previous copy: " + ec.message());
            return false;
        }
    }
    if (::rename(staging.c_str(), backup.c_str()) != 0) {
        LogError("Preferences: cannot keep the previous copy: " + Reason());
        return false;
    }
    return true;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const nlohmann::json* v = FindValue(key);
    // A stored 3.0 is not an integer and yields the default, whereas GetFloat accepts a stored 3.
    if (!v || !(v->is_number_integer() || v->is_number_unsigned())) return defaultValue;
    return v->get<int>();
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const nlohmann::json* v = FindValue(key);
    if (!v || !v->is_number()) return defaultValue;
    const float value = v->get<float>();
    // A number can fit a double and still be too large for a float, such as 1e300, which turns
    // infinite and gives the default.
    return std::isfinite(value) ? value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const nlohmann::json* v = FindValue(key);
    if (!v || !v->is_string()) return std::string(defaultValue);
    return v->get<std::string>();
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    // Loading first matters for writes too: a later first load would replace the store and lose
    // the new value.
    Load();
    TheStore().values[std::string(key)] = value;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Load();
    TheStore().values[std::string(key)] = value;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Load();
    TheStore().values[std::string(key)] = std::string(value);
}

bool PlayerPrefs::HasKey(std::string_view key) { return FindValue(key) != nullptr; }

nlohmann::json PlayerPrefs::GetValue(std::string_view key) {
    const nlohmann::json* v = FindValue(key);
    // A stored null and a missing key look the same here; HasKey tells them apart.
    return v ? *v : nlohmann::json();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Load();
    TheStore().values.erase(std::string(key));
}

void PlayerPrefs::DeleteAll() {
    Load();
    TheStore().values = nlohmann::json::object();
}

// Reads the backup from disk on each call and leaves the store in memory as it is.
nlohmann::json PlayerPrefs::GetBackupValue(std::string_view key) {
    Load();
    nlohmann::json previous;
    if (ReadObject(BackupIn(TheStore().dir), previous) != ReadResult::Ok) return nullptr;
    auto it = previous.find(key);
    return it == previous.end() ? nlohmann::json() : *it;
}

fs::path PlayerPrefs::KeepAside(std::string_view name, std::string_view content) {
    Load();
    const fs::path dir = TheStore().dir;
    if (!EnsureFolder(dir)) return {};
    const fs::path target = AsideName(dir / std::string(name));
    // O_EXCL makes the open fail if the name was taken after AsideName checked it, so no kept file
    // is overwritten.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        LogError("Preferences: cannot keep " + target.string() + ": " + Reason());
        return {};
    }
    const bool ok = WriteAll(fd, content.data(), content.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        LogError("Preferences: cannot keep " + target.string() + ": " + Reason());
        return {};
    }
    return target;
}

// The next Load asks Paths for the folder again, and unsaved changes are gone.
void PlayerPrefs::Unload() {
    Store& s = TheStore();
    s.loaded = false;
    s.values = nlohmann::json::object();
}

fs::path PlayerPrefs::FilePath() {
    Load();
    return FileIn(TheStore().dir);
}

fs::path PlayerPrefs::BackupPath() {
    Load();
    return BackupIn(TheStore().dir);
}

void PlayerPrefs::SetSaveHook(SaveHook hook) { TheStore().hook = std::move(hook); }

bool PlayerPrefs::Save() {
    // Saving before any other access must read the existing file first, or it would be replaced by
    // an empty object.
    Load();
    Store& s = TheStore();
    if (!EnsureFolder(s.dir)) return false;
    const fs::path file = FileIn(s.dir);
    const fs::path temp = file.string() + ".tmp";
    // Built before the temporary file is opened: dump() throws on text that is not valid UTF-8,
    // and the files are then still untouched.
    const std::string text = s.values.dump(2) + "\n";

    if (!Step(SaveStep::OpenTemp)) return false;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        LogError("Preferences: cannot write " + temp.string() + ": " + Reason());
        return false;
    }
    ::fchmod(fd, 0600);  // a stale temporary file may have had another mode
    // The reason is logged before close and remove, which could overwrite errno.
    auto fail = [&](const std::string& what) {
        LogError("Preferences: " + what + " failed for " + temp.string() + ": " + Reason());
        ::close(fd);
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    };

    // Imitates a crash in mid-write: of 100 bytes, 50 reach the temporary file, which stays behind
    // for the next Load to remove.
    if (!Step(SaveStep::WriteTemp)) {
        WriteAll(fd, text.data(), text.size() / 2);
        ::close(fd);
        return false;
    }
    if (!WriteAll(fd, text.data(), text.size())) return fail("writing");
    if (!Step(SaveStep::SyncTemp)) {
        ::close(fd);
        return false;
    }
    // The data must be on disk before the rename, or a power loss could leave the final name on
    // incomplete content.
    if (::fsync(fd) != 0) return fail("syncing");
    // Does not go through fail(), which would close the descriptor a second time.
    if (::close(fd) != 0) {
        LogError("Preferences: closing " + temp.string() + " failed: " + Reason());
        return false;
    }

    if (!Step(SaveStep::KeepBackup)) return false;
    // Runs while the current file still holds the old content; if it fails, that file and its name
    // are left as they were.
    if (!KeepBackup(file, BackupIn(s.dir))) {
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    }
    if (!Step(SaveStep::ReplaceFile)) return false;
    // Both names are in the same folder, so the rename swaps the content in one step and a reader
    // finds either the old file or the new one.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        LogError("Preferences: cannot replace " + file.string() + ": " + Reason());
        return false;
    }
    if (!Step(SaveStep::SyncFolder)) return false;
    // The new file is already in place by now, so a failed folder sync is only logged and the save
    // still counts as done.
    if (!SyncFolder(s.dir)) LogWarning("Preferences: syncing the folder " + s.dir.string() + " failed: " + Reason());
    return true;
}

}  // namespace engine
