// SPDX-License-Identifier: MIT
#include "platform/anim/AnimationEventTable.h"

#include "platform/anim/AnimLog.h"
#include "platform/anim/AnimatedProperties.h"
#include "platform/scene/GameObject.h"

namespace engine {

// Looks the handler up by the event's function name and calls it. A missing one is logged once per
// combination of event, clip and owner; an empty Handler is skipped silently. The property table
// of an object is made here too.
void AnimationEventTable::Fire(const AnimationEvent& event, const std::string& owner, const std::string& clip) const {
    auto it = handlers_.find(event.functionName);
    if (it == handlers_.end()) {
        LogWarningOnce("Animation event '" + event.functionName + "' of clip '" + clip + "' on '" + owner +
                       "' has no handler");
        return;
    }
    // Held for the call: the handler may replace or remove itself.
    const std::shared_ptr<const Handler> handler = it->second;
    if (*handler) (*handler)(event);
}

AnimatedProperties& AnimatedProperties::On(GameObject& object) {
    // An existing table is reused, so setters registered earlier stay reachable.
    if (auto* existing = object.GetComponent<AnimatedProperties>()) return *existing;
    return object.AddComponent<AnimatedProperties>();
}

}  // namespace engine
