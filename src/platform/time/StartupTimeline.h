// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Where the time before the first image goes: each step of the start marks itself with the
// milliseconds since the process started (the kernel's start stamp, so the time the loader
// spends before main counts too). Marks are logged at debug level ("start: window 182 ms")
// and go into the report's perf section. One list for the process; the start runs on the
// main thread only.
class StartupTimeline {
public:
    // Records `step` at the current moment.
    static void Mark(std::string_view step);
    // Every mark so far, in order: (step, ms since the process started).
    static const std::vector<std::pair<std::string, double>>& Marks();
    static void Clear();

    // Milliseconds since this process started; negative when the kernel's stamp cannot be read.
    static double MsSinceProcessStart();
};

}  // namespace engine
