// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The engine's log. Lines go to standard error through spdlog (level set with
// SetLogLevel) and to any listeners, which tests use to check the exact texts.
void LogDebug(std::string_view message);
void LogInfo(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogLine(LogLevel level, std::string_view message);

// "debug", "info", "warning", "error" or "off"; false for an unknown name.
bool SetLogLevel(std::string_view name);

using LogListener = std::function<void(LogLevel, const std::string&)>;
int AddLogListener(LogListener listener);
void RemoveLogListener(int id);

}  // namespace engine
