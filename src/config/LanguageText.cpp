// SPDX-License-Identifier: MIT
#include "config/LanguageText.h"

#include <utility>

#include "config/ConfigAssets.h"
#include "config/LanguageConfig.h"
#include "config/LocalizationManager.h"
#include "config/SystemLanguage.h"
#include "core/AppData.h"
#include "core/EventManager.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace {

// Keeps an interface label in step with the chosen language. Enabling the object subscribes
// Refresh to the language event and runs it once; Refresh picks a language and a table, looks up
// the key and writes the result to the label. The label writer and the language source are shared
// by all instances and, while empty, leave the built-in behaviour in place.
LanguageText::LabelWriter& Writer() {
    static LanguageText::LabelWriter writer;
    return writer;
}

LanguageText::LanguageSource& Language() {
    static LanguageText::LanguageSource source;
    return source;
}

}  // namespace

void LanguageText::SetLabelWriter(LabelWriter writer) { Writer() = std::move(writer); }

void LanguageText::SetLanguageSource(LanguageSource source) { Language() = std::move(source); }

void LanguageText::OnEnable() {
    if (EventManager* bus = EventManager::instance())
        bus->AddEvent(EventKey::EventLanguageChange, CallBack<>(this, &LanguageText::Refresh));
    // A language change while the object was disabled did not reach it, so the text is looked up
    // anew on each enable.
    Refresh();
}

void LanguageText::OnDisable() {
    if (EventManager* bus = EventManager::instance())
        bus->DelEvent(EventKey::EventLanguageChange, CallBack<>(this, &LanguageText::Refresh));
}

void LanguageText::Refresh() {
    // The language does not come from the LocalizationManager, whose own `language` follows the
    // device; only its table is used below.
    const Enums::LanguageType type = Language() ? Language()() : AppData::instance().languageType;
    const LocalizationManager* manager = LocalizationManager::instance();
    // The table set on the scene's manager goes first; without a manager or a table the shared
    // config assets serve.
    const LanguageConfig& table = manager && manager->languageConfig
                                      ? *manager->languageConfig
                                      : game::ConfigAssets::SharedLoaded().languageConfig;
    const std::string_view key = game::EnumName(textKey);
    const std::string* found = table.GetString(key, game::ToSystemLanguage(type));
    if (!found) {
        engine::LogWarning("no text for key " + std::string(key) + " in " + std::string(game::EnumName(type)));
        return;
    }
    // Stored before the label is written, so text() returns it even when the object has no
    // engine::Text.
    text_ = *found;
    // A set writer replaces the label write entirely; engine::Text is then not touched.
    if (Writer()) {
        Writer()(gameObject(), text_);
    } else if (engine::Text* label = GetComponent<engine::Text>()) {
        label->SetText(text_);
    }
}
