// SPDX-License-Identifier: MIT
#include "platform/anim/AnimLog.h"

#include <mutex>
#include <unordered_set>

#include "platform/log/Log.h"

namespace engine {

// Remembers each text in a process-wide set; the insert tells whether it is new, and the lock ends
// before logging.
void LogWarningOnce(const std::string& message) {
    static std::mutex mutex;
    static std::unordered_set<std::string> seen;
    {
        std::lock_guard lock(mutex);
        if (!seen.insert(message).second) return;
    }
    LogWarning(message);
}

}  // namespace engine
