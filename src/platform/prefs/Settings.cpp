// SPDX-License-Identifier: MIT
#include "platform/prefs/Settings.h"

#include <fstream>

#include "platform/json/JsonReader.h"
#include "platform/log/Log.h"

namespace engine {

// Keeps one process-wide JSON tree of settings and answers typed lookups by dotted key. Load folds
// its files into the tree in order, so a later source overrides an earlier one key by key. Set and
// SetFromText write single values on top, so they have to run after Load to win over the files.
// The getters share Find for the walk and return the caller's fallback when the key is missing or,
// for numbers and booleans, when the value has another type.
Settings& Settings::Get() {
    static Settings settings;
    return settings;
}

namespace {
// Recurses only where both sides hold an object, so sibling keys survive: {"a":{"x":1,"y":2}}
// merged with {"a":{"y":3}} gives {"a":{"x":1,"y":3}}. In other cases the new value replaces the
// old one whole, arrays included.
void MergeInto(nlohmann::json& to, const nlohmann::json& from) {
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->is_object() && to.contains(it.key()) && to[it.key()].is_object())
            MergeInto(to[it.key()], *it);
        else
            to[it.key()] = *it;
    }
}
}  // namespace

void Settings::Merge(const nlohmann::json& from) { MergeInto(values_, from); }

void Settings::Load(const std::filesystem::path& assetsFile, const std::filesystem::path& userFile) {
    for (const auto& file : {assetsFile, userFile}) {
        std::error_code ec;
        // The error_code overload reports a failed check as false instead of throwing. A missing
        // file is skipped without a log line.
        if (file.empty() || !std::filesystem::exists(file, ec)) continue;
        std::string error;
        nlohmann::json parsed = ReadJsonFile(file, &error);
        // The root has to be an object because MergeInto asks the iterator for key(), which throws
        // on other JSON types.
        if (parsed.is_discarded() || !parsed.is_object()) {
            LogError("Settings file " + file.string() + " is not a JSON object" +
                     (error.empty() ? std::string() : " (" + error + ")") + "; it is ignored");
            continue;
        }
        Merge(parsed);
    }
}

void Settings::Set(std::string_view key, nlohmann::json value) {
    nlohmann::json* at = &values_;
    std::string_view rest = key;
    for (;;) {
        const size_t dot = rest.find('.');
        const std::string part(rest.substr(0, dot));
        if (dot == std::string_view::npos) {
            (*at)[part] = std::move(value);
            return;
        }
        // operator[] creates a missing part as null, which becomes an object here. A plain value
        // in the way is lost: setting "a.b" to 1 on {"a":5} leaves {"a":{"b":1}}.
        if (!(*at)[part].is_object()) (*at)[part] = nlohmann::json::object();
        at = &(*at)[part];
        rest = rest.substr(dot + 1);
    }
}

bool Settings::SetFromText(std::string_view assignment) {
    const size_t eq = assignment.find('=');
    // The first '=' splits the text, so "a.b=x=y" stores "x=y" under "a.b". An empty key is
    // refused.
    if (eq == std::string_view::npos || eq == 0) return false;
    const std::string_view key = assignment.substr(0, eq);
    const std::string text(assignment.substr(eq + 1));
    // Numbers and booleans keep their type; anything else is a text.
    nlohmann::json value = ParseJson(text);
    if (value.is_discarded() || value.is_object() || value.is_array()) value = text;
    Set(key, std::move(value));
    return true;
}

// The result points into values_, so it must not be kept across a Set, Merge or Clear.
const nlohmann::json* Settings::Find(std::string_view key) const {
    const nlohmann::json* at = &values_;
    std::string_view rest = key;
    for (;;) {
        const size_t dot = rest.find('.');
        const std::string part(rest.substr(0, dot));
        // A path that runs through a plain value ends here: "a.b" on {"a":5} is not found.
        if (!at->is_object()) return nullptr;
        auto it = at->find(part);
        if (it == at->end()) return nullptr;
        if (dot == std::string_view::npos) return &*it;
        at = &*it;
        rest = rest.substr(dot + 1);
    }
}

bool Settings::Has(std::string_view key) const { return Find(key) != nullptr; }

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    const nlohmann::json* v = Find(key);
    if (!v) return std::string(fallback);
    if (v->is_string()) return v->get<std::string>();
    // Other types come back as JSON text, so 5 gives "5" and true gives "true".
    return v->dump();
}

int Settings::GetInt(std::string_view key, int fallback) const {
    const nlohmann::json* v = Find(key);
    // A fractional number is cut towards zero, 2.7 to 2. A boolean is not a number to the library
    // and gives the fallback.
    return v && v->is_number() ? v->get<int>() : fallback;
}

float Settings::GetFloat(std::string_view key, float fallback) const {
    const nlohmann::json* v = Find(key);
    return v && v->is_number() ? v->get<float>() : fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    const nlohmann::json* v = Find(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

}  // namespace engine
