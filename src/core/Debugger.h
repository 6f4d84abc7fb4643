// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

// Console helpers that write straight to the engine's log, one of them stamped with the
// frame number. Static.
class Debugger {
public:
    // "[" + frame number + "]" followed by `infor`, as an information line.
    static void LogAtFrame(std::string_view infor);
    static void Log(std::string_view infor);
    static void LogWarning(std::string_view infor);
    static void LogError(std::string_view infor);
};
