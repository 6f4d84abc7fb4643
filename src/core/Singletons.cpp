// SPDX-License-Identifier: MIT
#include "core/Singletons.h"

#include <vector>

std::unordered_map<std::string, engine::Ref<BaseBehavior>>& Singletons::m_singletons() {
    static std::unordered_map<std::string, engine::Ref<BaseBehavior>> entries;
    return entries;
}

bool Singletons::IsLive(const engine::Ref<BaseBehavior>& entry) {
    BaseBehavior* component = entry.Get();
    // An object on its way out, or of a world that is not the running one, is stale.
    return component && !component->IsDestroying() && !component->gameObject().IsDestroying() &&
           &component->world() == engine::World::CurrentOrNull();
}

void Singletons::Destroy(const std::string& name) {
    auto& entries = m_singletons();
    auto it = entries.find(name);
    if (it == entries.end()) return;
    BaseBehavior* component = it->second.Get();
    entries.erase(it);
    if (component) component->world().DestroyImmediate(component->gameObject());
}

void Singletons::Clear() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : m_singletons()) names.push_back(name);
    for (const auto& name : names) Destroy(name);
}
