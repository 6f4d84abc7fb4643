// SPDX-License-Identifier: MIT
#pragma once

#include <glm/glm.hpp>

#include "platform/render/Draw2D.h"
#include "platform/scene/Component.h"

namespace engine {

class Canvas;

// Fits its object to the part of the screen no notch covers: the object's anchors follow
// the safe rectangle (its parent should span the whole canvas). A desktop simulates a notch
// of `screen.notch` pixels at the top through the settings. Lives as long as its object.
class SafeArea final : public Component {
public:
    // The safe rectangle of a screen of `pixels`, in pixels with the origin bottom-left.
    static Rect2D ScreenRect(glm::vec2 pixels);
    // Height of the simulated notch in pixels (setting "screen.notch", 0 by default).
    static float NotchPixels();

    // Brings the anchors in line with the safe rectangle of the canvas's screen.
    void Apply(const Canvas& canvas);
};

}  // namespace engine
