// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace engine {

// A recorded or hand-written list of input events, one a line:
//   FRAME swipe up|down|left|right
//   FRAME tap NAME          press and release the active button whose object is NAME
//   FRAME touch X Y         put a finger down at screen pixel (X, Y), origin bottom-left
//   FRAME move X Y          move that finger
//   FRAME release           lift it
//   FRAME key NAME          press and release a key (Escape, F3, Up, ...)
// '#' starts a comment; blank lines are skipped. FRAME is the frame number (the first
// frame of a run is 1) in which the event happens. A value type; parsing never throws.
struct InputScriptEvent {
    enum class Kind { Swipe, Tap, Touch, Move, Release, Key };
    long long frame = 0;
    Kind kind = Kind::Tap;
    SwipeDirection direction = SwipeDirection::Up;
    std::string name;  // tap target
    glm::vec2 position{0.0f};
    KeyCode key = KeyCode::None;
    int line = 0;
};

struct InputScript {
    std::vector<InputScriptEvent> events;  // in frame order (stable for equal frames)
    std::vector<std::string> errors;       // "LINE: what is wrong", one per bad line

    // Bad lines are reported and skipped; the good ones are kept.
    static InputScript Parse(std::string_view text, std::string_view sourceName = "input");
    // A file that cannot be read gives one error and no events.
    static InputScript Load(const std::filesystem::path& file);
};

}  // namespace engine
