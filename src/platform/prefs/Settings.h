// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Settings of a deployment (store client, ad placements, statistics host, window size,
// language, stand-in outcomes). Read from assets/settings.json, then overridden by the
// user's settings.json in the config directory, then by the command line. Values are
// looked up by dotted keys ("sdk.videoOutcome"). Secrets live here, never in code or logs.
class Settings {
public:
    static Settings& Get();

    // Loads both files; a file that cannot be read is reported and skipped.
    void Load(const std::filesystem::path& assetsFile, const std::filesystem::path& userFile);
    void Clear() { values_ = nlohmann::json::object(); }
    // Sets one value; a text of "key=value" from the command line goes through SetFromText.
    void Set(std::string_view key, nlohmann::json value);
    bool SetFromText(std::string_view assignment);

    bool Has(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    const nlohmann::json& values() const { return values_; }

private:
    const nlohmann::json* Find(std::string_view key) const;
    void Merge(const nlohmann::json& from);
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
