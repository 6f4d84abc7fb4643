// SPDX-License-Identifier: MIT
#pragma once

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Four screen directions of a swipe. Screen "up" is towards the top of the window.
enum class SwipeDirection { Up, Down, Left, Right };

// One finger on the screen as sampled at the start of a frame. Positions are screen pixels
// with the origin at the bottom-left corner and y growing upwards; deltaPosition is the
// movement since the previous frame's sample (zero in the Began frame).
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    float deltaTime = 0.0f;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

}  // namespace engine
