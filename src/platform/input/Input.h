// SPDX-License-Identifier: MIT
#pragma once

#include "platform/input/InputSystem.h"

namespace engine {

// Shorthand for the input of the current World, for game code reading touches and keys.
struct Input {
    static InputSystem& system() { return World::Current().Service<InputSystem>(); }
    static int touchCount() { return system().touchCount(); }
    static const Touch& GetTouch(int index) { return system().GetTouch(index); }
    static bool GetKey(KeyCode key) { return system().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return system().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return system().GetKeyUp(key); }
    static bool backPressed() { return system().backPressed(); }
    static glm::vec2 mousePosition() { return system().mousePosition(); }
};

}  // namespace engine
