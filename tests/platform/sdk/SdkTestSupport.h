// SPDX-License-Identifier: MIT
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/prefs/Settings.h"
#include "platform/scene/Behaviour.h"
#include "platform/sdk/MessageReceiver.h"

namespace sdktest {

// Stands where the game's "SDKControl" stands and keeps every report it is sent.
class ReportSink : public engine::Behaviour, public engine::MessageReceiver {
public:
    bool OnMessage(std::string_view method, const std::string& text) override {
        // Returning false tells the sender that the message was not handled, and keeps reports
        // limited to ad callbacks.
        if (method != "OnAdCallBack") return false;
        reports.push_back(text);
        return true;
    }
    std::vector<std::string> reports;
};

// Empty settings and a fresh data folder for one test; both are put back afterwards.
class ScopedSandbox {
public:
    ScopedSandbox() {
        char pattern[] = "/tmp/sdk-test-XXXXXX";
        // mkdtemp fills in the X characters in place, so pattern has to be a writable array; the
        // path then keeps its own copy.
        dir = mkdtemp(pattern);
        // Read before SetDataDir replaces it, so that the destructor can restore it.
        previous_ = engine::Paths::dataDir();
        engine::Paths::SetDataDir(dir);
        engine::Settings::Get().Clear();
    }
    ~ScopedSandbox() {
        engine::Settings::Get().Clear();
        engine::Paths::SetDataDir(previous_);
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;

private:
    std::filesystem::path previous_;
};

// Collects log lines from construction to destruction. The listener holds this object's address,
// so an instance must stay where it was created.
class LogCapture {
public:
    LogCapture() {
        id_ = engine::AddLogListener([this](engine::LogLevel, const std::string& text) { lines.push_back(text); });
    }
    ~LogCapture() { engine::RemoveLogListener(id_); }
    bool Contains(const std::string& part) const {
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

}  // namespace sdktest
