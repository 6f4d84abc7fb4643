// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

// Moves a top widget below the screen's unsafe top strip (a notch) when the screen has one.
// Runs once, when the scene first runs it; lives with its widget.
namespace engine {
class Canvas;
class Transform;
}  // namespace engine

class AdapterSafeArea : public engine::Behaviour {
public:
    float top = 0.0f;
    float downNum = 40.0f;
    std::string hasNotchAt = "0";

    void Start() override;
};

namespace game {

// The height of the screen's unsafe top strip (a notch) in the units of `canvas`, 0 without
// one or without a canvas.
float UnsafeTop(const engine::Canvas* canvas);

// Moves every child of `root` that is pinned to the top of the screen under a new child
// "SafeTop" that follows the screen's safe area, so a screen's top bar keeps out of a
// notch while the rest stays where it was built. `root` should span the whole canvas.
void KeepTopClearOfNotch(engine::Transform& root);

}  // namespace game
