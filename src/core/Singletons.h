// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <unordered_map>

#include "core/BaseBehavior.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/World.h"

// A registry of named components, each on a root object of its own that is made the first
// time its name is asked for (the object pools are found and made through it). Entries
// are weak: an entry whose object went away (a scene change, another world) is replaced
// by the next Get of its name. Lives for the program run.
class Singletons {
public:
    // The component registered under `name`, made on a new root object named `name` when
    // there is none; null when the entry is of another type than T.
    template <class T>
    static T* Get(const std::string& name) {
        auto& entries = m_singletons();
        auto it = entries.find(name);
        if (it == entries.end() || !IsLive(it->second)) {
            T& made = engine::GameObject::Create(name).AddComponent<T>();
            entries[name] = engine::Ref<BaseBehavior>(&made);
            return &made;
        }
        return dynamic_cast<T*>(it->second.Get());
    }

    // Removes a live entry and destroys its object at once.
    static void Destroy(const std::string& name);
    // Destroys every entry as Destroy does.
    static void Clear();

private:
    static std::unordered_map<std::string, engine::Ref<BaseBehavior>>& m_singletons();
    static bool IsLive(const engine::Ref<BaseBehavior>& entry);
};
