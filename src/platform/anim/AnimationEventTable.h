// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/anim/AnimationClip.h"

namespace engine {

// Handlers of animation events by function name, filled by the behaviours of the animated
// object (usually in Awake): `animator.AddEventHandler("CreateItemEfPool", [this] { ... })`.
// An event nobody handles is reported once.
class AnimationEventTable {
public:
    using Handler = std::function<void(const AnimationEvent&)>;

    void Add(std::string_view functionName, Handler handler) {
        handlers_[std::string(functionName)] = std::make_shared<const Handler>(std::move(handler));
    }
    void Add(std::string_view functionName, std::function<void()> handler) {
        Add(functionName, Handler([h = std::move(handler)](const AnimationEvent&) { h(); }));
    }
    void Remove(std::string_view functionName) { handlers_.erase(std::string(functionName)); }
    bool Has(std::string_view functionName) const { return handlers_.count(std::string(functionName)) != 0; }
    // Calls the handler; `owner` names the object in the report of a missing one.
    void Fire(const AnimationEvent& event, const std::string& owner, const std::string& clip) const;

private:
    // Shared, so a call keeps its handler alive without copying it.
    std::unordered_map<std::string, std::shared_ptr<const Handler>> handlers_;
};

}  // namespace engine
