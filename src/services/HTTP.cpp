// SPDX-License-Identifier: MIT
#include "services/HTTP.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "core/LocalTime.h"
#include "platform/prefs/Settings.h"
#include "platform/scene/World.h"
#include "ui/UIManager.h"

namespace {

// Builds the level report and posts it from a routine that waits for the reply. Awake settles the
// endpoint before Start sends the report, and an empty endpoint ends it there with a log line. The
// reply reaches the caller's callback through a handler that first turns it into a typed record.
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

std::string HTTP::TimeStampText() {
    // Local now minus the epoch taken as local time: the device's local clock less the
    // offset the zone had in 1970, in whole milliseconds rounded half away from zero.
    using namespace std::chrono;
    // Uses the 1970 offset, not today's: a zone now one hour further ahead than it was then yields
    // a stamp 3,600,000 ms above Unix time.
    const auto local = game::LocalTime::Now().time_since_epoch() - seconds(LocalOffsetSeconds(0));
    const long long ns = duration_cast<nanoseconds>(local).count();
    // Division cuts toward zero and the remainder keeps the sign, so 1,500,000 ns becomes 2 and
    // -1,500,000 ns becomes -2.
    long long ms = ns / 1'000'000;
    const long long rest = ns % 1'000'000;
    if (rest >= 500'000) ++ms;
    if (rest <= -500'000) --ms;
    return std::to_string(ms);
}

std::string HTTP::EndpointFromSettings() {
    // Trailing slashes go because kPath starts with one; a host of slashes alone counts as unset.
    std::string host = engine::Settings::Get().GetString("statistics.host");
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host.empty() ? std::string() : host + kPath;
}

void HTTP::Awake() {
    // A url assigned before Awake wins over the settings.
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
    // Shared by the reply callback and this routine, so a reply arriving after the routine is gone
    // still writes to live memory.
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
