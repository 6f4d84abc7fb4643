// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/Enums.h"
#include "core/MonoSingleton.h"
#include "platform/json/JsonReader.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/time/Routine.h"
#include "services/NetMessages.h"

// The client of the statistics server: posts {"rpc": N, "msgs": {...}} as JSON and hands
// the reply's "msgs" to a callback as a reply record. A network failure reaches the callback
// as a reply with `error` set; a server error or an unreadable reply calls nothing. Each
// request runs in its own routine beside the frame (engine::HttpClient), so several may be in
// flight. When the scene first runs it, it reports that level 1 was started on this device.
// One for the application run (a MonoSingleton, kept across loads).
class HTTP : public MonoSingleton<HTTP> {
public:
    static constexpr const char* kPath = "/api/Statical/index";

    // The endpoint: statistics.host from the settings followed by kPath (empty: no host).
    std::string url;
    std::int32_t timeOut = 5;
    std::string level = "1";

    template <class T>
    void Send(Net::RPC rpc, const RequestData& requestData, std::function<void(const T&)> callback) {
        nlohmann::ordered_json body;
        body["rpc"] = static_cast<int>(rpc);
        body["msgs"] = requestData.ToJson();
        SendData<T>(body.dump(), std::move(callback));
    }

    template <class T>
    void SendData(std::string data, std::function<void(const T&)> callback) {
        ReplyHandler handler;
        if (callback) handler = [callback](const engine::HttpResponse& r) { Deliver<T>(r, callback); };
        StartCoroutine(SendRoutine(std::move(data), std::move(handler)));
    }

    // Builds and sends the level report; runs when the scene first runs the client.
    void MyStatisticsLevel();
    // The report's body, without sending it.
    std::string LevelReportBody();

    // Milliseconds of local time (game::LocalTime, the device's clock) since the local
    // epoch, a whole number in decimal.
    static std::string TimeStampText();
    // statistics.host and the path; empty when no host is set.
    static std::string EndpointFromSettings();

protected:
    void Awake() override;
    void Start() override;

private:
    using ReplyHandler = std::function<void(const engine::HttpResponse&)>;
    engine::Routine SendRoutine(std::string data, ReplyHandler handler);

    template <class T>
    static void Deliver(const engine::HttpResponse& r, const std::function<void(const T&)>& callback) {
        if (r.networkError) {
            // A refused, timed-out or cut-off reply: the caller may ignore it, the log does not.
            engine::LogWarning("Statistics request failed: " + r.error);
            T reply;
            reply.error = r.error;
            callback(reply);
            return;
        }
        if (r.status != 200) {
            engine::LogWarning("Statistics server answered with status " + std::to_string(r.status));
            return;
        }
        engine::LogInfo("接收..." + r.body);
        std::string error;
        const auto json = engine::ParseJson(r.body, &error, {.maxDepth = 16, .maxBytes = 1u << 20});
        if (json.is_discarded()) {
            engine::LogWarning("Statistics reply is unreadable (" + error + ")");
            return;
        }
        if (!json.is_object() || !json.contains("msgs")) return;
        T reply;
        if (!game::ReadReply(json["msgs"], reply)) {
            engine::LogWarning("Statistics reply cannot be read: " + json["msgs"].dump());
            return;
        }
        callback(reply);
    }
};
