// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/World.h"

namespace engine {

struct HttpRequest {
    std::string url;
    std::string body;  // sent as is (UTF-8)
    std::vector<std::pair<std::string, std::string>> headers;
    double timeoutSeconds = 5.0;  // for the whole exchange, connection included
};

struct HttpResponse {
    // True when no HTTP reply came back at all (no connection, timeout, TLS refused,
    // unreadable reply); `error` then says why and `status` is 0.
    bool networkError = false;
    std::string error;
    long status = 0;
    std::string body;
};

// The world's HTTP client, on libcurl's multi interface. Requests run beside the frame:
// once a frame (FramePhase::Input) the client moves every transfer on without waiting, and
// calls the completion of each one that ended, on the main thread. A slow or broken server
// never holds a frame up. Only http and https are allowed; certificates and host names are
// verified; replies larger than kMaxReplyBytes end as a network error. Lives as long as its
// World (created on first use through World::Service<HttpClient>()); requests still running
// when it goes are dropped without a call.
class HttpClient final : public WorldService {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    static constexpr std::size_t kMaxReplyBytes = 1 << 20;

    explicit HttpClient(World& world);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a POST; `done` is called once from a later Poll. Returns the request's id.
    int Post(HttpRequest request, Completion done);
    // Drops a running request; its completion is not called.
    void Cancel(int id);

    // Moves the transfers on and completes the finished ones; the frame phase calls it.
    void Poll();
    std::size_t pendingCount() const { return transfers_.size(); }

private:
    struct Transfer;
    void Finish(Transfer& transfer, int curlCode);

    World& world_;
    int phaseHandler_ = 0;
    void* multi_ = nullptr;  // CURLM
    int nextId_ = 1;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    bool polling_ = false;
};

}  // namespace engine
