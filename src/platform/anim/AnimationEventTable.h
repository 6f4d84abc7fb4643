// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/anim/AnimationClip.h"

namespace engine {

// Handlers of animation events by function name, filled by the behaviours of the animated
// object (usually in Awake): `animator.AddEventHandler("CreateItemEfPool", [this] { ... })`.
// An event nobody handles is reported once.
class AnimationEventTable {
public:
    using Handler = std::function<void(const AnimationEvent&)>;

    void Add(const std::string& functionName, Handler handler) { handlers_[functionName] = std::move(handler); }
    void Add(const std::string& functionName, std::function<void()> handler) {
        handlers_[functionName] = [h = std::move(handler)](const AnimationEvent&) { h(); };
    }
    void Remove(const std::string& functionName) { handlers_.erase(functionName); }
    bool Has(const std::string& functionName) const { return handlers_.count(functionName) != 0; }
    // Calls the handler; `owner` names the object in the report of a missing one.
    void Fire(const AnimationEvent& event, const std::string& owner, const std::string& clip) const;

private:
    std::unordered_map<std::string, Handler> handlers_;
};

}  // namespace engine
