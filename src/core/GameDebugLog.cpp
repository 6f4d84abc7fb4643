// SPDX-License-Identifier: MIT
#include "core/GameDebugLog.h"

#include "platform/log/Log.h"

// Sends each line one of two ways: into a bounded deque while applicationRunning is set, otherwise
// to the engine's log at the matching level. Appending, reading and clearing share the one deque
// that Buffer holds. LogException writes to the engine's log in both cases.
std::deque<GameDebugLog::LogContent>& GameDebugLog::Buffer() {
    static std::deque<LogContent> buffer;
    return buffer;
}

const std::deque<GameDebugLog::LogContent>& GameDebugLog::logs() { return Buffer(); }

void GameDebugLog::Clear() { Buffer().clear(); }

void GameDebugLog::AddLogCentent(LogLevel level, std::string msg) {
    auto& buffer = Buffer();
    while (buffer.size() >= kMaxLogs) buffer.pop_front();
    buffer.push_back({std::move(msg), level});
}

void GameDebugLog::Output(LogLevel level, std::string text) {
    if (applicationRunning) {
        AddLogCentent(level, std::move(text));
        return;
    }
    switch (level) {
        case LogLevel::Normal: engine::LogInfo(text); break;
        case LogLevel::Warning: engine::LogWarning(text); break;
        case LogLevel::Error: engine::LogError(text); break;
        case LogLevel::Exception: break;
    }
}

void GameDebugLog::LogException(const std::exception& e, std::string_view trace) {
    // Without a trace the stored text still ends in a space and a line break.
    if (applicationRunning) AddLogCentent(LogLevel::Exception, Format("{0} \n{1}", e.what(), trace));
    engine::LogError(std::string("Exception: ") + e.what());
}
