// SPDX-License-Identifier: MIT
#include "config/LocalizationManager.h"

#include <utility>

#include "config/ConfigAssets.h"
#include "config/LanguageConfig.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"

namespace {

// Works out the device's language and answers text lookups in it. On attaching, the manager takes
// its language from the replaceable source or the device's locale name and makes sure it has a
// table; GetString then uses both. The source is one static shared by the whole program, so a
// replacement has to be set before the manager attaches to affect it.
LocalizationManager::LanguageSource& Source() {
    static LocalizationManager::LanguageSource source;
    return source;
}

}  // namespace

void LocalizationManager::SetSystemLanguageSource(LanguageSource source) { Source() = std::move(source); }

game::SystemLanguage LocalizationManager::SystemLanguageNow() {
    // An empty std::function tests false, so setting an empty source brings the device's locale
    // back.
    if (Source()) return Source()();
    return FromLocaleName(engine::Device::systemLanguage());
}

game::SystemLanguage LocalizationManager::FromLocaleName(std::string_view locale) {
    using game::SystemLanguage;
    // Cuts the name at its first separator: "zh_Hans_CN" gives "zh" and "en.UTF-8" gives "en".
    // With no separator, find_first_of returns npos and substr keeps the whole name.
    const std::string_view code = locale.substr(0, locale.find_first_of("-_."));
    struct Entry {
        std::string_view code;
        SystemLanguage language;
    };
    static constexpr Entry kCodes[] = {
        {"zh", SystemLanguage::Chinese},    {"en", SystemLanguage::English}, {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},     {"fr", SystemLanguage::French},  {"de", SystemLanguage::German},
        {"es", SystemLanguage::Spanish},    {"it", SystemLanguage::Italian}, {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},    {"nl", SystemLanguage::Dutch},   {"pl", SystemLanguage::Polish},
        {"tr", SystemLanguage::Turkish},    {"th", SystemLanguage::Thai},    {"vi", SystemLanguage::Vietnamese},
        {"id", SystemLanguage::Indonesian}, {"ar", SystemLanguage::Arabic},  {"sv", SystemLanguage::Swedish},
        {"uk", SystemLanguage::Ukrainian},  {"cs", SystemLanguage::Czech},   {"el", SystemLanguage::Greek},
    };
    for (const Entry& entry : kCodes) {
        // The comparison is exact and case-sensitive, so "EN" or a three-letter code ends as
        // Unknown.
        if (entry.code == code) return entry.language;
    }
    return SystemLanguage::Unknown;
}

void LocalizationManager::OnAttached() {
    // The language is known before the manager registers itself.
    language = SystemLanguageNow();
    // A table set in the scene is kept. This runs before the base call, so the table is in place
    // by the time the manager registers.
    if (!languageConfig) languageConfig = &game::ConfigAssets::SharedLoaded().languageConfig;
    MonoSingleton<LocalizationManager>::OnAttached();
}

const std::string* LocalizationManager::GetString(std::string_view key) const {
    engine::LogDebug("GetString key: " + std::string(key) + " language: " + std::string(game::EnumName(language)));
    // Null can mean no table, an unknown key or a key without text in this language; callers have
    // to handle it.
    return languageConfig ? languageConfig->GetString(key, language) : nullptr;
}

void LocalizationManager::ChangeLanguage(game::SystemLanguage /*_language*/) {}
