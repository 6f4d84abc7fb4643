// SPDX-License-Identifier: MIT
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/AppData.h"
#include "core/LocalTime.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/Settings.h"

namespace coretest {

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = engine::AddLogListener([this](engine::LogLevel level, const std::string& text) {
            lines.push_back(text);
            if (level == engine::LogLevel::Error) errors.push_back(text);
        });
    }
    ~LogCapture() { engine::RemoveLogListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    size_t CountContaining(const std::string& part) const {
        size_t n = 0;
        for (const auto& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }
    void Clear() {
        lines.clear();
        errors.clear();
    }

    std::vector<std::string> lines;
    std::vector<std::string> errors;

private:
    int id_ = 0;
};

// A fresh data folder with an empty store and no shared record; everything is put back
// at the end.
class ScopedDataDir {
public:
    ScopedDataDir() {
        char pattern[] = "/tmp/core-test-XXXXXX";
        dir = mkdtemp(pattern);
        engine::Paths::SetDataDir(dir);
        Reset();
    }
    ~ScopedDataDir() {
        Reset();
        std::filesystem::remove_all(dir);
    }
    ScopedDataDir(const ScopedDataDir&) = delete;
    ScopedDataDir& operator=(const ScopedDataDir&) = delete;

    // As after a restart: the store and the record are read again from disk.
    static void Restart() {
        engine::PlayerPrefs::Unload();
        AppData::ResetInstance();
    }

    std::filesystem::path dir;

private:
    static void Reset() {
        Restart();
        AppData::SetDeviceIdSource(nullptr);
        game::LocalTime::SetSource(nullptr);
        engine::Settings::Get().Clear();
    }
};

}  // namespace coretest
