// SPDX-License-Identifier: MIT
#include "platform/log/Log.h"

#include <map>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {
// The logger is made on the first call, so a line logged while other statics are still being set
// up finds it ready. spdlog registers the name and refuses a second logger with it, hence the
// single static.
std::shared_ptr<spdlog::logger>& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("game");
        l->set_pattern("[%L] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return logger;
}
std::map<int, LogListener>& Listeners() {
    static std::map<int, LogListener> listeners;
    return listeners;
}
int g_nextListener = 1;
}  // namespace

void LogLine(LogLevel level, std::string_view message) {
    switch (level) {
        // The message goes in as an argument, not as the format, so braces in it are printed as
        // they are.
        case LogLevel::Debug: Logger()->debug("{}", message); break;
        case LogLevel::Info: Logger()->info("{}", message); break;
        case LogLevel::Warning: Logger()->warn("{}", message); break;
        case LogLevel::Error: Logger()->error("{}", message); break;
    }
    if (Listeners().empty()) return;
    const std::string text(message);
    // Listeners get the line whatever level is set, even "off", since the level only filters
    // inside the spdlog logger. The map is sorted by id, so they are called in the order they were
    // added.
    for (auto& [id, listener] : Listeners()) listener(level, text);
}

void LogDebug(std::string_view message) { LogLine(LogLevel::Debug, message); }
void LogInfo(std::string_view message) { LogLine(LogLevel::Info, message); }
void LogWarning(std::string_view message) { LogLine(LogLevel::Warning, message); }
void LogError(std::string_view message) { LogLine(LogLevel::Error, message); }

bool SetLogLevel(std::string_view name) {
    static const std::map<std::string_view, spdlog::level::level_enum> levels = {{"debug", spdlog::level::debug},
                                                                                 {"info", spdlog::level::info},
                                                                                 {"warning", spdlog::level::warn},
                                                                                 {"error", spdlog::level::err},
                                                                                 {"off", spdlog::level::off}};
    auto it = levels.find(name);
    // An unknown name, which includes "Debug" with a capital, leaves the level as it was.
    if (it == levels.end()) return false;
    Logger()->set_level(it->second);
    return true;
}

int AddLogListener(LogListener listener) {
    const int id = g_nextListener++;
    Listeners().emplace(id, std::move(listener));
    return id;
}

// An id that is not registered is ignored.
void RemoveLogListener(int id) { Listeners().erase(id); }

}  // namespace engine
