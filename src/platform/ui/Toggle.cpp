// SPDX-License-Identifier: MIT
#include "platform/ui/Toggle.h"

#include "platform/scene/GameObject.h"

namespace engine {

// Applies the value to the mark even when it is unchanged, but stores it and tells listeners only
// on a real change.
void Toggle::SetIsOn(bool on, bool notify) {
    if (GameObject* mark = graphic.Get()) mark->SetActive(on);
    if (on == isOn_) return;
    isOn_ = on;
    if (!notify) return;
    // A copy, so a handler may add listeners without invalidating this loop.
    const auto handlers = onValueChanged_;
    for (const auto& h : handlers) {
        if (h) h(on);
    }
}

}  // namespace engine
