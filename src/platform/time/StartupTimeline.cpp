// SPDX-License-Identifier: MIT
#include "platform/time/StartupTimeline.h"

#include <time.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/log/Log.h"

namespace engine {

namespace {
// Records named startup steps with the process's age in milliseconds, taken from the kernel's
// start stamp and the boot clock. Mark appends to one function-local list, created on first use,
// which Marks exposes by reference and Clear empties. When the age cannot be read, the step is
// still recorded, with -1.
std::vector<std::pair<std::string, double>>& List() {
    static std::vector<std::pair<std::string, double>> marks;
    return marks;
}
}  // namespace

double StartupTimeline::MsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return -1;
    // The command name may hold spaces; the fields after it are plain numbers.
    const size_t close = line.rfind(')');
    // The last parenthesis is sought because the name may contain some itself; `close + 2` skips
    // it and the space.
    if (close == std::string::npos || close + 2 > line.size()) return -1;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long startTicks = 0;
    // Counting starts at 3, as the process id and the name are fields 1 and 2.
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) startTicks = std::strtoull(field.c_str(), nullptr, 10);
    timespec now{};
    if (startTicks == 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    // Both times count from boot: 5000 ticks at 100 per second are 50000 ms, so at 50182 ms the
    // age is 182 ms.
    return nowMs - static_cast<double>(startTicks) * 1000.0 / ticks;
}

void StartupTimeline::Mark(std::string_view step) {
    const double ms = MsSinceProcessStart();
    List().emplace_back(std::string(step), ms);
    LogDebug("start: " + std::string(step) + " " + std::to_string(std::lround(ms)) + " ms");
}

const std::vector<std::pair<std::string, double>>& StartupTimeline::Marks() { return List(); }

void StartupTimeline::Clear() { List().clear(); }

}  // namespace engine
