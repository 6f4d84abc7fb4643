// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Component.h"

namespace engine {

// Fades and locks a whole subtree of an interface: its alpha multiplies every graphic
// below it, and it can stop the subtree's buttons from reacting or from catching touches
// at all (touches then fall through to what lies below). Lives as long as its object.
class CanvasGroup final : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) {
        alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
        if (alpha == alpha_) return;
        alpha_ = alpha;
        MarkChanged();
    }
    // What touches do below it (nothing it draws depends on these).
    bool interactable = true;
    bool blocksRaycasts = true;

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
