// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ui/Graphic.h"

namespace game {

// The circle-wipe pass over the interface: everything outside a circle around the centre
// of its rectangle is covered in its colour. "_Radius" is the circle's radius as a part of
// the rectangle's half diagonal (0 closed, 1.2 and more fully open). Stretch it over the
// whole canvas as the last child so it covers every screen. Lives with its object.
class CircleWipe final : public engine::Graphic {
public:
    CircleWipe();

    // The wipe material's "_Radius".
    float radius() const { return radius_; }
    void SetRadius(float radius) {
        if (radius == radius_) return;
        radius_ = radius;
        MarkChanged();
    }
    int segments() const { return segments_; }
    void SetSegments(int segments) {
        if (segments == segments_) return;
        segments_ = segments;
        MarkChanged();
    }

    void Populate(engine::Draw2D& out, const glm::mat4& matrix, const engine::Rect2D& rect, glm::vec4 tint) override;

private:
    float radius_ = 1.2f;
    int segments_ = 64;
};

}  // namespace game
