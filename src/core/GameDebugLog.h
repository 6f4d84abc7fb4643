// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <glm/glm.hpp>

// The in-game log buffer: the 21 newest lines logged through it while the game runs, each
// with its level, for an on-screen console to show. Static; the buffer is made on first
// use and lives until the program ends. Messages use positional formatting ("{0} of {1}").
// In the tools (no game running) lines go to the engine's log instead.
class GameDebugLog {
public:
    enum class LogLevel : std::uint8_t { Normal = 0, Warning = 1, Error = 2, Exception = 3 };

    struct LogContent {
        std::string Msg;
        LogLevel Level = LogLevel::Normal;
    };

    // Display settings of a level's title; kept for the console, not read by the game.
    struct LevelSetting {
        std::string Title;
        glm::vec4 TitleColor{1.0f};
    };

    static constexpr std::size_t kMaxLogs = 21;

    // Display state of a console; not read by the game.
    static inline bool isEditor = false;
    static inline glm::vec2 logPos{0.0f};
    static inline glm::vec4 logRect{0.0f};  // x, y, width, height

    // True in the game, false in tools; decides between the buffer and the engine's log.
    static inline bool applicationRunning = true;

    template <class... Args>
    static void Log(std::string_view msg, Args&&... objs) {
        OutputLog(LogLevel::Normal, msg, std::forward<Args>(objs)...);
    }
    template <class... Args>
    static void LogWarning(std::string_view msg, Args&&... objs) {
        OutputLog(LogLevel::Warning, msg, std::forward<Args>(objs)...);
    }
    template <class... Args>
    static void LogError(std::string_view msg, Args&&... objs) {
        OutputLog(LogLevel::Error, msg, std::forward<Args>(objs)...);
    }

    template <class... Args>
    static void OutputLog(LogLevel level, std::string_view msg, Args&&... objs) {
        Output(level, Format(msg, std::forward<Args>(objs)...));
    }

    // The exception's text, followed by `trace` when the caller has one.
    static void LogException(const std::exception& e, std::string_view trace = {});

    // Appends one entry, dropping the oldest once 21 are held.
    static void AddLogCentent(LogLevel level, std::string msg);

    static const std::deque<LogContent>& logs();
    static void Clear();

    // Formats `msg` with `objs` ("{0}", "{1:.2f}"); a message that does not fit its
    // arguments is kept unformatted rather than lost.
    template <class... Args>
    static std::string Format(std::string_view msg, Args&&... objs) {
        if constexpr (sizeof...(Args) == 0) {
            return std::string(msg);
        } else {
            try {
                return fmt::format(fmt::runtime(msg), std::forward<Args>(objs)...);
            } catch (const fmt::format_error&) {
                return std::string(msg);
            }
        }
    }

private:
    static void Output(LogLevel level, std::string text);
    static std::deque<LogContent>& Buffer();
};
