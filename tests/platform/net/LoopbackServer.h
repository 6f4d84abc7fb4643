// SPDX-License-Identifier: MIT
#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/scene/World.h"

namespace nettest {

// A cpp-httplib server on 127.0.0.1 and a free port, listening on its own thread for as
// long as it lives. Routes are added before Start.
class LoopbackServer {
public:
    httplib::Server server;

    void Start() {
        // One request per connection, so stopping never waits on an idle kept-alive one.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    int port = 0;

private:
    std::thread thread_;
};

// Steps frames until `done` holds; the wall-clock bound only keeps a broken client from
// hanging the suite.
inline bool StepUntil(engine::World& world, const std::function<bool()>& done, double maxSeconds = 10.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace nettest
