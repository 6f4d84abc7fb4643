// SPDX-License-Identifier: MIT
#include "ui/ScreenCatalog.h"

#include <algorithm>
#include <utility>

#include "core/Enums.h"
#include "platform/ui/RectTransform.h"
#include "ui/BaseDlg.h"
#include "ui/BaseLayer.h"

namespace game {

namespace {

struct Entry {
    std::string className;
    engine::Prefab prefab;
    bool placeholder = false;
};

// A local static is created on first use, so screens may register while other files' globals are
// still being initialised.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// The pointer stays valid only until an entry is added or the list is cleared, so callers use it
// at once.
Entry* FindEntry(std::string_view className) {
    auto& entries = Entries();
    const auto it =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.className == className; });
    return it == entries.end() ? nullptr : &*it;
}

void Put(std::string className, engine::Prefab prefab, bool placeholder) {
    if (Entry* entry = FindEntry(className)) {
        entry->prefab = std::move(prefab);
        entry->placeholder = placeholder;
        return;
    }
    Entries().push_back(Entry{std::move(className), std::move(prefab), placeholder});
}

// A screen object over the whole canvas; the screen starts hidden, as registered ones do.
template <class Screen, class Id>
engine::Prefab Placeholder(Id id) {
    engine::Prefab prefab;
    prefab.name = std::string(EnumName(id));
    prefab.active = false;
    // The id is captured by value because the build runs later, at instantiation. It also gives
    // the plain screen its ClassName, which matches the catalog's key.
    prefab.build = [id](engine::GameObject& object) {
        object.AddComponent<engine::RectTransform>().Stretch();
        object.AddComponent<Screen>().id = id;
    };
    return prefab;
}

}  // namespace

void ScreenCatalog::Register(std::string className, engine::Prefab prefab) {
    Put(std::move(className), std::move(prefab), false);
}

const engine::Prefab* ScreenCatalog::Find(std::string_view className) {
    const Entry* entry = FindEntry(className);
    return entry ? &entry->prefab : nullptr;
}

bool ScreenCatalog::IsPlaceholder(std::string_view className) {
    const Entry* entry = FindEntry(className);
    return entry && entry->placeholder;
}

void ScreenCatalog::RegisterPlaceholders() {
    for (const auto& e : EnumEntries(Enums::DlgId{})) {
        if (e.value != Enums::DlgId::NoneDlg && !FindEntry(e.name))
            Put(std::string(e.name), Placeholder<BaseDlg>(e.value), true);
    }
    for (const auto& e : EnumEntries(Enums::LayerId{})) {
        // The splash is the start scene's own screen; the game scene's manager never shows it.
        if (e.value == Enums::LayerId::SplashLayer) continue;
        if (e.value != Enums::LayerId::NoneLayer && !FindEntry(e.name))
            Put(std::string(e.name), Placeholder<BaseLayer>(e.value), true);
    }
}

// Leaves pointers obtained from Find dangling.
void ScreenCatalog::Clear() { Entries().clear(); }

// Returns copies in order of first registration, so a caller may register screens while looping
// over them.
std::vector<std::string> ScreenCatalog::Names() {
    std::vector<std::string> names;
    for (const Entry& entry : Entries()) names.push_back(entry.className);
    return names;
}

}  // namespace game
