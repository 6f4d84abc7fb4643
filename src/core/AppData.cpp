// SPDX-License-Identifier: MIT
#include "core/AppData.h"

#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <optional>

#include "core/LocalTime.h"
#include "core/Utils.h"
#include "platform/json/JsonReader.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/Settings.h"
#include "platform/time/Random.h"

namespace {
using nlohmann::json;

// Holds the one record of the program. The pointer stays null until instance() loads it, and
// ResetInstance makes it null again. A function-local static is built on first use, so it does not
// depend on the start-up order of other files.
std::unique_ptr<AppData>& Shared() {
    static std::unique_ptr<AppData> shared;
    return shared;
}

// The table sizes that Defaults grows the item lists to; set through SetItemCounts.
AppData::ItemCounts& Counts() {
    static AppData::ItemCounts counts;
    return counts;
}

// Empty until SetDeviceIdSource is called; MakeId then treats the device as having no id.
AppData::DeviceIdSource& IdSource() {
    static AppData::DeviceIdSource source;
    return source;
}

void LogRepair(const char* field, const std::string& what) {
    engine::LogWarning(std::string("AppData: repaired ") + field + ": " + what);
}

// Reading one stored value; false when the value is of the wrong kind.
bool ReadValue(const json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}
// Whole numbers written with a fraction part ("3.0", by hand or by another tool) count.
std::optional<double> WholeNumber(const json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // 3.0 passes and 3.5 is refused rather than rounded.
    if (v.is_number_float() && d != std::floor(d)) return std::nullopt;
    return d;
}
bool ReadValue(const json& v, int& out) {
    // The JSON library keeps signed and unsigned integers apart. The signed ones are range-checked
    // here; the unsigned ones go through a double below, which holds the whole int range exactly.
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        const auto n = v.get<std::int64_t>();
        if (n < INT_MIN || n > INT_MAX) return false;
        out = static_cast<int>(n);
        return true;
    }
    const auto d = WholeNumber(v);
    if (!d || *d < INT_MIN || *d > INT_MAX) return false;
    out = static_cast<int>(*d);
    return true;
}
bool ReadValue(const json& v, std::uint64_t& out) {
    // Read directly, because a double holds whole numbers exactly only up to 2^53.
    if (v.is_number_unsigned()) {
        out = v.get<std::uint64_t>();
        return true;
    }
    const auto d = WholeNumber(v);
    // The upper bound is 2^64, the first value that does not fit; converting it would be
    // undefined.
    if (!d || *d < 0 || *d >= 18446744073709551616.0) return false;  // a negative count is no count
    out = static_cast<std::uint64_t>(*d);
    return true;
}
// A number past the float's range would load as infinity and be written back as null.
bool ReadValue(const json& v, float& out) {
    if (!v.is_number()) return false;
    const float value = v.get<float>();
    if (!std::isfinite(value)) return false;
    out = value;
    return true;
}
bool ReadValue(const json& v, double& out) {
    if (!v.is_number()) return false;
    const double value = v.get<double>();
    if (!std::isfinite(value)) return false;
    out = value;
    return true;
}
bool ReadValue(const json& v, std::string& out) {
    if (v.is_null()) {  // a missing text is an empty one
        out.clear();
        return true;
    }
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}
// Enums are stored as their numbers. A number without a named member is refused, so ReadField puts
// the default back instead of keeping a value that no switch handles.
template <class E>
requires std::is_enum_v<E>
bool ReadValue(const json& v, E& out) {
    int raw = 0;
    if (!ReadValue(v, raw)) return false;
    const E value = static_cast<E>(raw);
    if (game::EnumName(value).empty()) return false;
    out = value;
    return true;
}
// Lists keep every readable entry; an unreadable entry takes the default at its place.
template <class T>
bool ReadValue(const json& v, std::vector<T>& out, const std::vector<T>& defaults, int& badEntries) {
    if (!v.is_array()) return false;
    // Built aside and moved in at the end, so `out` is untouched when the value is no list. With
    // stored [5, "x", 7] and defaults [1, 2, 3] the result is [5, 2, 7] and one bad entry.
    std::vector<T> list;
    list.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        T entry{};
        if (!ReadValue(v[i], entry)) {
            entry = i < defaults.size() ? defaults[i] : T{};
            ++badEntries;
        }
        list.push_back(entry);
    }
    out = std::move(list);
    return true;
}

// The start of a stored value for a log line; a long text stays out of the log.
std::string Excerpt(const json& v) {
    std::string text = v.dump();
    constexpr size_t kLongest = 60;
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

// Loads one field of the record. A failure costs that field alone: it is logged and set to
// `fallback`, and the other fields still load.
template <class T>
void ReadField(const json& stored, const char* key, T& field, const T& fallback) {
    auto it = stored.find(key);
    if (it == stored.end()) return;  // missing keys keep the default
    // Chooses the list reader for types with a `value_type`. A std::string has one too, so it is
    // excluded by name and read as a single value.
    if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>) {
        int bad = 0;
        if (!ReadValue(*it, field, fallback, bad)) {
            LogRepair(key, "stored value is not a list, set to the default");
            field = fallback;
        } else if (bad > 0) {
            LogRepair(key, std::to_string(bad) + " unreadable entries set to their defaults");
        }
    } else {
        if (!ReadValue(*it, field)) {
            LogRepair(key, "stored value " + Excerpt(*it) + " is of the wrong kind, set to the default");
            field = fallback;
        }
    }
}

// Turns a field into the form ReadValue accepts again: enums as numbers, other types as they are.
// A new field type needs support on both sides.
template <class T>
json ToValue(const T& v) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(v);
    } else if constexpr (std::is_same_v<T, float>) {
        // The shortest text that reads back as the same float (0.1, not 0.100000001).
        char text[32];
        // The double parsed from the shortest text prints short as well; widening the float
        // directly would carry its rounding error into the stored text.
        const auto end = std::to_chars(text, text + sizeof text, v).ptr;
        return std::strtod(std::string(text, end).c_str(), nullptr);
    } else {
        return v;
    }
}

// Only lengthens: with 3 entries stored and 5 defaults, defaults 3 and 4 are appended and the
// stored three stay. A longer list is left whole.
template <class T>
void Pad(std::vector<T>& list, const std::vector<T>& defaults, const char* field, int& repairs) {
    if (list.size() >= defaults.size()) return;
    LogRepair(field, "had " + std::to_string(list.size()) + " entries, padded to " + std::to_string(defaults.size()) +
                         " with the defaults");
    list.insert(list.end(), defaults.begin() + static_cast<std::ptrdiff_t>(list.size()), defaults.end());
    ++repairs;
}

// `value` must lie in [low, high]; otherwise it goes back to `fallback`.
void Range(int& value, int low, int high, int fallback, const char* field, int& repairs) {
    if (value >= low && value <= high) return;
    LogRepair(field, std::to_string(value) + " is outside " + std::to_string(low) + ".." + std::to_string(high) +
                         ", set to " + std::to_string(fallback));
    value = fallback;
    ++repairs;
}

// Gives -1 for an empty list, which makes the range 0..-1 refuse every index.
int LastIndex(size_t size) { return static_cast<int>(size) - 1; }

Enums::LanguageType LanguageFromSettings() {
    const std::string name = engine::Settings::Get().GetString("language", "chinese");
    // The match is exact, so "English" with a capital is unknown and ends as Chinese with a
    // warning.
    if (name == "english") return Enums::LanguageType::English;
    if (name != "chinese") engine::LogWarning("AppData: unknown language setting '" + name + "', using chinese");
    return Enums::LanguageType::Chinese;
}

// The record as a JSON object: stored as its JSON text, or (written by hand or by an
// older tool) as the object itself. Anything else is unreadable.
// The record is a flat object with lists in it; anything deeper or larger is no record.
constexpr engine::JsonLimits kRecordLimits{.maxDepth = 4, .maxBytes = 1u << 20};

// Accepts both stored forms and returns a discarded value for the rest. A text may also parse to
// something other than an object, so callers test is_object() on the result.
json ReadRecord(const json& value) {
    if (value.is_object()) {
        if (engine::JsonDepth(value) > kRecordLimits.maxDepth) return json(json::value_t::discarded);
        return value;
    }
    if (!value.is_string()) return json(json::value_t::discarded);
    std::string error;
    json parsed = engine::ParseJson(value.get<std::string>(), &error, kRecordLimits);
    if (parsed.is_discarded()) engine::LogWarning("AppData: the stored record is " + error);
    return parsed;
}

// Finds the best record to start from: the stored one, then the backup copy, then a fresh one. The
// first two pass through FromJson and are repaired there.
AppData LoadStored() {
    const json value = engine::PlayerPrefs::GetValue(AppData::kPrefsKey);
    // Nothing stored, or an empty text, is a first start and no damage, so nothing is logged or
    // kept aside.
    if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) return AppData::CreateFresh();
    const json stored = ReadRecord(value);
    if (stored.is_object()) return AppData::FromJson(stored);

    // Set aside before anything else, because the next SaveData writes over this key.
    const auto kept =
        engine::PlayerPrefs::KeepAside(AppData::kPrefsKey, value.is_string() ? value.get<std::string>() : value.dump());
    engine::LogError("AppData: the stored record is unreadable" +
                     (kept.empty() ? std::string() : "; kept as " + kept.string()));
    const json previous = ReadRecord(engine::PlayerPrefs::GetBackupValue(AppData::kPrefsKey));
    if (previous.is_object()) {
        engine::LogWarning("AppData: starting from the previous good copy");
        return AppData::FromJson(previous);
    }
    engine::LogWarning("AppData: starting from a fresh record");
    return AppData::CreateFresh();
}
}  // namespace

// Loads the record on the first call and returns the same object afterwards. The loading code must
// not call this itself, as `shared` is still null while LoadStored runs.
AppData& AppData::instance() {
    auto& shared = Shared();
    if (!shared) {
        shared = std::make_unique<AppData>(LoadStored());
        // The language is a setting of the deployment, never a stored choice.
        shared->languageType = LanguageFromSettings();
    }
    return *shared;
}

// Writes the whole record under one key. With no record loaded yet, instance() loads it first, so
// an early save writes back the stored progress and not blank defaults.
bool AppData::SaveData() {
    engine::PlayerPrefs::SetString(kPrefsKey, instance().ToJson().dump());
    return engine::PlayerPrefs::Save();
}

// The next instance() reads the store again. Unsaved changes are lost, and references taken
// earlier are no longer valid.
void AppData::ResetInstance() { Shared().reset(); }

void AppData::SetItemCounts(ItemCounts counts) {
    // Stored before the repair, which reads the counts through Defaults. A record that is already
    // loaded gets its lists lengthened here; one loaded later is sized while loading.
    Counts() = counts;
    if (auto& shared = Shared()) shared->Repair();
}

// The record as new, with its item lists sized to the tables. A list of 1 entry and a count of 4
// gives three more entries, all false; a count below the list's length changes nothing.
AppData AppData::Defaults() {
    AppData record;
    const ItemCounts& counts = Counts();
    // Items beyond the first ones are locked until bought, signed for or won.
    auto grow = [](std::vector<bool>& list, int rows) {
        if (rows > static_cast<int>(list.size())) list.resize(static_cast<size_t>(rows), false);
    };
    grow(record.lockPlayerBool, counts.heroes);
    grow(record.unLockWeaponBool, counts.weapons);
    grow(record.unLockTailBool, counts.tails);
    return record;
}

// The id is made here and not in Defaults, which each Repair and load also calls and which should
// not ask for a device id.
AppData AppData::CreateFresh() {
    AppData record = Defaults();
    record.id = MakeId();
    return record;
}

// Each member's name is its key in the store, so renaming a field in APPDATA_FIELDS makes existing
// saves lose its value. The ordered object keeps the keys in the order of that list.
nlohmann::ordered_json AppData::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
#define APPDATA_WRITE_FIELD(type, name, value) out[#name] = ToValue(name);
    APPDATA_FIELDS(APPDATA_WRITE_FIELD)
#undef APPDATA_WRITE_FIELD
    return out;
}

AppData AppData::FromJson(const nlohmann::json& stored) {
    const AppData defaults = Defaults();
    // Starts from the members' own initial values, which a missing key leaves in place; Repair
    // then pads such lists to the table sizes.
    AppData record;
#define APPDATA_READ_FIELD(type, name, value) ReadField(stored, #name, record.name, defaults.name);
    APPDATA_FIELDS(APPDATA_READ_FIELD)
#undef APPDATA_READ_FIELD
    if (!stored.contains("id")) record.id = MakeId();
    // Runs once all fields are in, since its checks compare fields with each other.
    record.Repair();
    return record;
}

// Brings the record back within its rules and returns the number of changes, 0 for a sound record.
// The order matters: lists are padded first, then level counts are fixed, and only then are the
// indexes and level numbers that depend on them checked.
int AppData::Repair() {
    const AppData defaults = Defaults();
    int repairs = 0;
    Pad(dayHaveOk, defaults.dayHaveOk, "dayHaveOk", repairs);
    Pad(lockPlayerBool, defaults.lockPlayerBool, "lockPlayerBool", repairs);
    Pad(unLockTailBool, defaults.unLockTailBool, "unLockTailBool", repairs);
    Pad(unLockScenesBool, defaults.unLockScenesBool, "unLockScenesBool", repairs);
    Pad(scenesLevelAll, defaults.scenesLevelAll, "scenesLevelAll", repairs);
    Pad(grasslandBoss, defaults.grasslandBoss, "grasslandBoss", repairs);
    Pad(snowBoss, defaults.snowBoss, "snowBoss", repairs);
    Pad(OfficeBoss, defaults.OfficeBoss, "OfficeBoss", repairs);
    Pad(scenesLevelOK, defaults.scenesLevelOK, "scenesLevelOK", repairs);
    Pad(unLockWeaponBool, defaults.unLockWeaponBool, "unLockWeaponBool", repairs);

    // A scene without levels would break the level numbering.
    for (size_t k = 0; k < scenesLevelAll.size(); ++k) {
        if (scenesLevelAll[k] >= 1) continue;
        // Scenes past the default list have no default of their own and take 60, the same figure
        // SceneFirstLevel uses for them.
        const int fallback = k < defaults.scenesLevelAll.size() ? defaults.scenesLevelAll[k] : 60;
        LogRepair("scenesLevelAll", "entry " + std::to_string(k) + " is " + std::to_string(scenesLevelAll[k]) +
                                        ", set to " + std::to_string(fallback));
        scenesLevelAll[k] = fallback;
        ++repairs;
    }
    // Progress beyond a scene's end is that scene complete, not lost progress.
    for (size_t k = 0; k < scenesLevelOK.size() && k < scenesLevelAll.size(); ++k) {
        // In a scene of 60 levels, 75 becomes 60 and -3 becomes 0.
        Range(scenesLevelOK[k], 0, scenesLevelAll[k], scenesLevelOK[k] < 0 ? 0 : scenesLevelAll[k], "scenesLevelOK",
              repairs);
    }
    // Summed after the counts above are repaired, as it sets the upper limit of `lv_Id`.
    const int totalLevels = std::accumulate(scenesLevelAll.begin(), scenesLevelAll.end(), 0);

    // The ids index these lists, so each limit comes from the padded length.
    Range(nowPlayerId, 0, LastIndex(lockPlayerBool.size()), defaults.nowPlayerId, "nowPlayerId", repairs);
    Range(weaponId, 0, LastIndex(unLockWeaponBool.size()), defaults.weaponId, "weaponId", repairs);
    Range(tailId, 0, LastIndex(unLockTailBool.size()), defaults.tailId, "tailId", repairs);
    Range(yesDay, 0, LastIndex(dayHaveOk.size()), defaults.yesDay, "yesDay", repairs);
    // One past the last level is where a finished game stands.
    Range(lv_Id, 1, totalLevels + 1, defaults.lv_Id, "lv_Id", repairs);
    Range(teaching, 1, INT_MAX, defaults.teaching, "teaching", repairs);
    Range(stopClickIn, 1, INT_MAX, defaults.stopClickIn, "stopClickIn", repairs);
    Range(atkLv, 0, INT_MAX, defaults.atkLv, "atkLv", repairs);
    Range(hpLv, 0, INT_MAX, defaults.hpLv, "hpLv", repairs);
    Range(offLineLv, 0, INT_MAX, defaults.offLineLv, "offLineLv", repairs);

    // Checked before `tryId`, because the kind decides which list that id points into.
    if (game::EnumName(tryType).empty()) {
        LogRepair("tryType", std::to_string(static_cast<int>(tryType)) + " is no kind of loan, set to No");
        tryType = defaults.tryType;
        ++repairs;
    }
    // Stays at INT_MAX for a kind without a list, where just a negative id is refused.
    int lastLent = INT_MAX;
    switch (tryType) {
        case Enums::TryType::Hero: lastLent = LastIndex(lockPlayerBool.size()); break;
        case Enums::TryType::Weapon: lastLent = LastIndex(unLockWeaponBool.size()); break;
        case Enums::TryType::Effect: lastLent = LastIndex(unLockTailBool.size()); break;
        default: break;
    }
    Range(tryId, 0, lastLent, defaults.tryId, "tryId", repairs);
    return repairs;
}

// Affects ids made from now on; a record that already has one keeps it, so the source must be set
// before the first instance().
void AppData::SetDeviceIdSource(DeviceIdSource source) { IdSource() = std::move(source); }

std::string AppData::MakeId() {
    // "-1" stands for no device id, whether the source is unset or returns it.
    const std::string device = IdSource() ? IdSource()() : std::string("-1");
    if (!device.empty() && device != "-1") return device;
    const auto sinceEpoch = game::LocalTime::Now().time_since_epoch();
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    // The remainder is shifted to stay within 0..999 even for a clock before 1970: -1 ms gives
    // 999. The random part then tells apart ids made in the same millisecond.
    const float seed = static_cast<float>(((millis % 1000) + 1000) % 1000) + engine::Random::value();
    char text[32];
    // At most seven significant digits, written the same in every locale.
    const auto end = std::to_chars(text, text + sizeof text, seed, std::chars_format::general, 7).ptr;
    return Utils::GetMD5(std::string_view(text, static_cast<size_t>(end - text)));
}

// Levels are numbered from 1 across all scenes: with 60 levels each, scenes 0, 1 and 2 begin at 1,
// 61 and 121.
int AppData::SceneFirstLevel(int scene) const {
    int lvId = 1;
    for (int i = 0; i < scene; ++i)
        lvId += i < static_cast<int>(scenesLevelAll.size()) ? scenesLevelAll[static_cast<std::size_t>(i)] : 60;
    return lvId;
}

// The inverse of SceneFirstLevel: with 60 levels per scene, 60 is in scene 0 and 61 in scene 1. A
// level past the end belongs to the last scene, and one below 1 to scene 0.
int AppData::SceneOfLevel(int lvId) const {
    int scene = 0;
    while (scene + 1 < kSceneCount && lvId >= SceneFirstLevel(scene + 1)) ++scene;
    return scene;
}

const std::vector<int>& AppData::SceneBossLevels(int scene) const {
    // Static, so the reference returned for an unknown scene stays valid. The other cases refer to
    // the record's own lists and follow their changes.
    static const std::vector<int> none;
    switch (scene) {
        case 0: return grasslandBoss;
        case 1: return snowBoss;
        case 2: return OfficeBoss;
        default: return none;
    }
}
