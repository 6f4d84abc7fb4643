// SPDX-License-Identifier: MIT
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/net/HttpClient.h"
#include "platform/net/LoopbackServer.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

// Posts requests from the engine's HTTP client to real servers on the loopback interface and
// checks what the completion callback is handed. The fixture's routes cover an echo, a chosen
// status, a slow answer and an oversized one, while some tests bring a raw socket or a TLS server
// of their own. A request is posted, then the World is stepped until the callback has stored its
// reply, so the tests run at frame pace while the servers work on other threads. What the echo
// route saw is kept in the fixture and is read only after the reply has arrived.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler runs on a server thread and stores what it saw before it answers, so a test
        // that has the reply can compare the request as it came over the wire.
        loopback.server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            seenBody = req.body;
            seenType = req.get_header_value("Content-Type");
            res.set_content(R"({"msgs":{"ok":true}})", "application/json");
        });
        // The digits in the path become the status, so posting to /status/404 is answered with
        // 404.
        loopback.server.Post("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("nope", "text/plain");
        });
        // The handler sleeps for 1.5 seconds, well past the 0.2 second timeout of the test that
        // uses it.
        loopback.server.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        // Ten bytes over the client's limit, so the size alone is the reason to refuse an
        // otherwise valid reply.
        loopback.server.Post("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(HttpClient::kMaxReplyBytes + 10, 'x'), "text/plain");
        });
        loopback.Start();
    }

    // Posts one request and steps frames until its callback has filled the local optional. The
    // default timeout of 5 seconds is below StepUntil's 10, so a stuck request should first end
    // through the client's own timeout. If no callback comes, the expectation fails and an empty
    // optional is returned, which callers must check before they dereference it.
    std::optional<HttpResponse> PostAndWait(const std::string& url, double timeout = 5.0) {
        std::optional<HttpResponse> reply;
        HttpRequest request{url, R"({"rpc":1001})", {{"Content-Type", "application/json"}}, timeout};
        client.Post(request, [&](const HttpResponse& r) { reply = r; });
        EXPECT_TRUE(nettest::StepUntil(world, [&] { return reply.has_value(); }));
        return reply;
    }

    engine::World world;
    // This reference is taken from the world, so the world has to be declared above it: members
    // are built in the order they are declared.
    HttpClient& client = world.Service<HttpClient>();
    nettest::LoopbackServer loopback;
    std::string seenBody, seenType;
};

TEST_F(HttpClientTest, PostsTheBodyWithItsHeadersAndHandsBackTheReply) {
    auto reply = PostAndWait(loopback.Url("/echo"));
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->networkError);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, R"({"msgs":{"ok":true}})");
    EXPECT_EQ(seenBody, R"({"rpc":1001})");
    EXPECT_EQ(seenType, "application/json");
    // A delivered request no longer counts as pending.
    EXPECT_EQ(client.pendingCount(), 0u);
}

// A status that came over HTTP is a result for the caller to judge, even 503. The body is kept
// too, and networkError stays false.
TEST_F(HttpClientTest, ErrorStatusesArriveAsRepliesNotAsNetworkErrors) {
    for (int status : {201, 404, 500, 503}) {
        auto reply = PostAndWait(loopback.Url("/status/" + std::to_string(status)));
        ASSERT_TRUE(reply);
        EXPECT_FALSE(reply->networkError) << status;
        EXPECT_EQ(reply->status, status);
        EXPECT_EQ(reply->body, "nope");
    }
}

// One step must return with the request still open, and the client must then give up by itself
// after 0.2 seconds, long before the server answers at 1.5.
TEST_F(HttpClientTest, ASlowServerNeitherHoldsTheFrameNorOutlivesTheTimeout) {
    std::optional<HttpResponse> reply;
    client.Post({loopback.Url("/slow"), "{}", {}, 0.2}, [&](const HttpResponse& r) { reply = r; });
    world.Step();
    // The frame returned while the server is still sleeping on the request.
    EXPECT_FALSE(reply);
    EXPECT_EQ(client.pendingCount(), 1u);
    ASSERT_TRUE(nettest::StepUntil(world, [&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->networkError);
    // Status 0 means that no HTTP status was accepted, and the error text gives the reason.
    EXPECT_EQ(reply->status, 0);
    EXPECT_FALSE(reply->error.empty());
}

// A server that answers any connection with bytes that are not HTTP, then hangs up.
class GarbageServer {
public:
    // The address is zeroed, so the bind asks for port 0 and the system picks a free one, which
    // getsockname reads back. Listening starts before the thread does, so a client that connects
    // at once waits in the queue instead of being refused.
    GarbageServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        listen(fd_, 4);
        thread_ = std::thread([this] {
            // One connection is accepted and then the thread ends, which is enough for the single
            // request sent here.
            const int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            // The request is read before the answer is written, because closing a socket with
            // unread input can reset the connection and lose the junk bytes on their way to the
            // client.
            char buffer[4096];
            (void)!read(c, buffer, sizeof buffer);
            const char junk[] = "\x01\x02garbage\xff\xfe not a status line\r\n\r\n";
            (void)!write(c, junk, sizeof junk - 1);
            close(c);
        });
    }
    // The thread may still be blocked in accept if nobody connected. On Linux, shutting the
    // listening socket down wakes it with an error, the thread returns on the negative descriptor,
    // and the join can finish.
    ~GarbageServer() {
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    int port = 0;

private:
    int fd_ = -1;
    std::thread thread_;
};

// Four different failures must look the same to the caller: a callback that does arrive,
// networkError set, status 0, no body and some error text. That holds for /huge too, although its
// server sent a valid status, and for an empty URL, where a callback must still come.
TEST_F(HttpClientTest, BrokenRepliesAndRefusedRequestsEndAsNetworkErrors) {
    GarbageServer garbage;
    const std::string cases[] = {
        "http://127.0.0.1:" + std::to_string(garbage.port) + "/",  // not HTTP at all
        loopback.Url("/huge"),                                     // larger than allowed
        "file:///etc/passwd",                                      // not a web address
        "",                                                        // nothing configured
    };
    for (const auto& url : cases) {
        auto reply = PostAndWait(url);
        ASSERT_TRUE(reply) << url;
        EXPECT_TRUE(reply->networkError) << url;
        EXPECT_EQ(reply->status, 0) << url;
        EXPECT_TRUE(reply->body.empty()) << url;
        EXPECT_FALSE(reply->error.empty()) << url;
    }
}

// The first request is cancelled before any frame has run. The second one posts a third from
// inside its own completion, so the client has to accept a Post while it is delivering a reply.
TEST_F(HttpClientTest, CancelledRequestsNeverCompleteAndOthersStillDo) {
    int cancelledCalls = 0;
    std::optional<HttpResponse> kept, chained;
    const int dropped =
        client.Post({loopback.Url("/echo"), "{}", {}, 5.0}, [&](const HttpResponse&) { ++cancelledCalls; });
    client.Post({loopback.Url("/echo"), "{}", {}, 5.0}, [&](const HttpResponse& r) {
        kept = r;
        // A completion may start the next request.
        client.Post({loopback.Url("/status/500"), "{}", {}, 5.0}, [&](const HttpResponse& c) { chained = c; });
    });
    client.Cancel(dropped);
    // The chained request is posted by the completion that sets kept, so once chained has a value
    // kept has one as well. Both round trips also give the cancelled request time to show up if it
    // were still alive.
    ASSERT_TRUE(nettest::StepUntil(world, [&] { return chained.has_value(); }));
    EXPECT_EQ(cancelledCalls, 0);
    EXPECT_EQ(kept->status, 200);
    EXPECT_EQ(chained->status, 500);
}

TEST_F(HttpClientTest, AServerWithoutATrustedCertificateIsRefused) {
    // The process id in the directory name keeps test runs at the same time from overwriting each
    // other's key files.
    const auto dir = std::filesystem::temp_directory_path() / ("net-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" + key +
                             "' -out '" + cert + "' > /dev/null 2>&1";
    // A machine that cannot make the certificate skips the test instead of failing it.
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no openssl command to make a certificate";
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    ASSERT_TRUE(tls.is_valid());
    tls.set_keep_alive_max_count(1);
    tls.Post("/echo",
             [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
    // Binding comes before the thread starts, so the port is known here. The loop below then waits
    // until the server is really listening.
    const int port = tls.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { tls.listen_after_bind(); });
    while (!tls.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    auto reply = PostAndWait("https://127.0.0.1:" + std::to_string(port) + "/echo");
    // The server is stopped and its thread joined before the assertion on the reply. A failed
    // ASSERT returns from the test at once, and destroying a std::thread that is still joinable
    // ends the whole process.
    tls.stop();
    thread.join();
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->networkError) << "a self-signed certificate must not pass";
    // The error must mention the certificate, or a plain connection failure would pass this test
    // as well.
    EXPECT_NE(reply->error.find("certificate"), std::string::npos) << reply->error;
    EXPECT_EQ(reply->status, 0);
}

}  // namespace
