// SPDX-License-Identifier: MIT
#include "services/HTTP.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/prefs/Settings.h"
#include "platform/scene/World.h"
#include "ui/UIManager.h"

namespace {

std::function<double()>& TimeSource() {
    static std::function<double()> source;
    return source;
}

double NowUtcMs() {
    if (TimeSource()) return TimeSource()();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(now).count();
}

long LocalOffsetSeconds(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    return local.tm_gmtoff;
}

struct Pending {
    bool done = false;
    engine::HttpResponse response;
};

}  // namespace

void HTTP::SetTimeSource(std::function<double()> source) { TimeSource() = std::move(source); }

std::string HTTP::TimeStampText() {
    // Local now minus the epoch taken as local time: the UTC milliseconds shifted by how
    // far today's offset differs from the offset the zone had in 1970.
    const double utc = NowUtcMs();
    const auto seconds = static_cast<std::time_t>(std::floor(utc / 1000.0));
    const double shift = static_cast<double>(LocalOffsetSeconds(seconds) - LocalOffsetSeconds(0)) * 1000.0;
    return std::to_string(std::llround(utc + shift));
}

std::string HTTP::EndpointFromSettings() {
    std::string host = engine::Settings::Get().GetString("statistics.host");
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host.empty() ? std::string() : host + kPath;
}

void HTTP::Awake() {
    if (url.empty()) url = EndpointFromSettings();
}

void HTTP::Start() { MyStatisticsLevel(); }

std::string HTTP::LevelReportBody() {
    if (UIManager* ui = UIManager::instance()) ui->timeStamp = TimeStampText();
    LevelRequest request;
    request.deviceId = engine::Settings::Get().GetString("statistics.deviceId");
    request.startLevel = level;
    request.finishLevel = "-1";
    request.failLevel = "-1";
    request.timeStamp = TimeStampText();
    request.deviceType = "android";
    nlohmann::ordered_json body;
    body["rpc"] = static_cast<int>(Net::RPC::RPCLevel);
    body["msgs"] = request.ToJson();
    return body.dump();
}

void HTTP::MyStatisticsLevel() {
    if (url.empty()) {
        engine::LogInfo("No statistics host is set (statistics.host); the level report stays here");
        return;
    }
    SendData<LevelResponse>(LevelReportBody(), [](const LevelResponse& reply) {
        // The report changes nothing in the game, whatever the answer.
        if (!reply.error.empty()) engine::LogDebug("Level report not delivered: " + reply.error);
    });
}

engine::Routine HTTP::SendRoutine(std::string data, ReplyHandler handler) {
    engine::LogInfo("发送..." + data);
    auto state = std::make_shared<Pending>();
    engine::HttpRequest request{url, data, {{"Content-Type", "application/json"}}, static_cast<double>(timeOut)};
    world().Service<engine::HttpClient>().Post(std::move(request), [state](const engine::HttpResponse& r) {
        state->response = r;
        state->done = true;
    });
    Pending* pending = state.get();
    co_await engine::WaitUntil{[pending] { return pending->done; }};
    if (handler) handler(pending->response);
}
