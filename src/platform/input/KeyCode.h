// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The keys the game and its tools look at. Escape doubles as the phone's "back" (the
// Android back key and a gamepad's B button arrive as Escape).
enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    P,
    R,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count,
};

// "Escape", "F3", "Up", "W", ... as written in input scripts; matching ignores case.
std::string_view KeyName(KeyCode key);
std::optional<KeyCode> ParseKeyName(std::string_view name);

}  // namespace engine
