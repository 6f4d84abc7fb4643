// SPDX-License-Identifier: MIT
#include "config/LocalizationText.h"

#include "core/EventManager.h"

// Stores a label's key and ties the object to the bus's language event while it is enabled.
// OnEnable adds the handler and OnDisable removes it; without a bus both do nothing.
void LocalizationText::RefreshText() {}

void LocalizationText::SetText(const std::string& str) { keyStr = str; }

void LocalizationText::OnEnable() {
    if (EventManager* bus = EventManager::instance())
        bus->AddEvent(EventKey::EventLanguageChange, CallBack<>(this, &LocalizationText::RefreshText));
}

void LocalizationText::OnDisable() {
    if (EventManager* bus = EventManager::instance())
        bus->DelEvent(EventKey::EventLanguageChange, CallBack<>(this, &LocalizationText::RefreshText));
}
