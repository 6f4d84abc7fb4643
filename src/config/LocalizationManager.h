// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "config/SystemLanguage.h"
#include "core/MonoSingleton.h"

class LanguageConfig;

// The text service: answers with the text of a key in the device's language. Lives as long
// as the game scene; `languageConfig` is set in the scene, or taken from the shared config
// assets when left null.
class LocalizationManager : public MonoSingleton<LocalizationManager> {
public:
    LanguageConfig* languageConfig = nullptr;
    game::SystemLanguage language = game::SystemLanguage::Chinese;

    // Logs the key and the language, then answers from the table; null when either is missing.
    const std::string* GetString(std::string_view key) const;
    // The language switch is open: nothing calls it, and it does nothing.
    void ChangeLanguage(game::SystemLanguage _language);

    // The device's language as the table names it; replaceable for tests.
    using LanguageSource = std::function<game::SystemLanguage()>;
    static void SetSystemLanguageSource(LanguageSource source);
    static game::SystemLanguage SystemLanguageNow();
    // "zh-CN" → Chinese, "en-GB" → English, … Unknown for anything else.
    static game::SystemLanguage FromLocaleName(std::string_view locale);

protected:
    void OnAttached() override;
};
