// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>

#include "core/LocalTime.h"
#include "platform/net/LoopbackServer.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/SdkTestSupport.h"
#include "services/HTTP.h"

namespace {

// The device's clock at `sinceEpoch` (the tests run in UTC, so local time is UTC).
void SetClock(std::chrono::microseconds sinceEpoch) {
    // The moment is captured by value, so each reading returns the same time until another source
    // is set.
    game::LocalTime::SetSource([sinceEpoch] { return game::LocalTime::DateTime(sinceEpoch); });
}

// Runs the statistics client against a local HTTP server that records each body and answers with a
// reply the test can change. Requests complete over several world steps, so a test sends, settles,
// and then looks at the bodies or the callback's result.
class HTTPTest : public ::testing::Test {
protected:
    void SetUp() override {
        loopback.server.Post(HTTP::kPath, [this](const httplib::Request& req, httplib::Response& res) {
            // The handler runs on the server's side while the test reads the same members, so both
            // take this lock.
            std::lock_guard lock(mutex);
            bodies.push_back(req.body);
            contentType = req.get_header_value("Content-Type");
            res.status = replyStatus;
            res.set_content(replyBody, "application/json");
        });
        // The route is registered before the server starts, so the first request already finds it.
        loopback.Start();
        // Half a millisecond past a whole one, which makes the rounding of timeStamp visible in
        // the report.
        SetClock(std::chrono::microseconds(1700000000000500));
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // The time source is static; clearing it stops the fixed time from leaking into later tests.
    void TearDown() override { game::LocalTime::SetSource(nullptr); }

    HTTP& MakeClient(bool withHost) {
        // The host setting must exist before the component is added, since the address is already
        // filled in when AddComponent returns. The trailing slash tests that host and path join
        // with a single slash.
        if (withHost)
            engine::Settings::Get().Set("statistics.host", "http://127.0.0.1:" + std::to_string(loopback.port) + "/");
        return engine::GameObject::Create(world, "HTTP").AddComponent<HTTP>();
    }
    // Until every request has had its answer and the routines that wait on them resumed.
    void SettleRequests() {
        auto& client = world.Service<engine::HttpClient>();
        ASSERT_TRUE(nettest::StepUntil(world, [&] { return client.pendingCount() == 0; }));
        // An empty queue means that the answers are in, but waiting routines resume on later
        // frames. Two more steps let them call back.
        world.Run(2);
    }
    size_t BodyCount() {
        std::lock_guard lock(mutex);
        return bodies.size();
    }

    // Members are destroyed in reverse order, so the world goes before the sandbox it ran in.
    sdktest::ScopedSandbox sandbox;
    engine::World world;
    nettest::LoopbackServer loopback;
    std::mutex mutex;
    std::vector<std::string> bodies;
    std::string contentType;
    int replyStatus = 200;
    std::string replyBody = R"({"msgs":{"deviceID":"D1"}})";
};

TEST_F(HTTPTest, TheLevelReportIsPostedOnceAtStartWithEveryFieldInOrder) {
    engine::Settings::Get().Set("statistics.gameId", 12345);
    engine::Settings::Get().Set("statistics.deviceId", "ABCDEFGHIJ12345");
    HTTP& http = MakeClient(true);
    EXPECT_EQ(http.url, "http://127.0.0.1:" + std::to_string(loopback.port) + "/api/Statical/index");
    world.Step();  // Start
    // Waits for the post made by Start before the lock is taken. Holding the lock during the wait
    // would block the server's handler.
    SettleRequests();
    std::lock_guard lock(mutex);
    ASSERT_EQ(bodies.size(), 1u);
    // Compared as text, so field order and types both count: gameId is a number, while the levels
    // and the time are strings. The clock's 1700000000000.5 ms is rounded up to 1700000000001.
    EXPECT_EQ(bodies[0], R"({"rpc":1001,"msgs":{"gameId":12345,"deviceType":"android","deviceId":"ABCDEFGHIJ12345",)"
                         R"("startLevel":"1","finishLevel":"-1","failLevel":"-1","timeStamp":"1700000000001"}})");
    EXPECT_EQ(contentType, "application/json");
}

TEST_F(HTTPTest, WithoutAHostNothingIsSent) {
    HTTP& http = MakeClient(false);
    // Ten frames give Start and any delayed sending a chance to happen.
    world.Run(10);
    EXPECT_TRUE(http.url.empty());
    EXPECT_EQ(BodyCount(), 0u);
}

TEST_F(HTTPTest, RepliesReachTheCallbackOnlyWhenTheyCarryReadableMsgs) {
    struct Case {
        int status;
        const char* body;
        bool called;
        const char* deviceID;
        bool warned;  // a server fault leaves a warning even though the callback hears nothing
    };
    // The cases keep a bare pointer into this string, so it has to outlive the table.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // Valid JSON without "msgs" is dropped silently, whereas unreadable JSON, wrong types and
    // error statuses also warn. An empty "msgs" still calls back, with deviceID left empty.
    const Case cases[] = {
        {200, R"({"msgs":{"deviceID":"D7","error":""}})", true, "D7", false},
        {200, R"({"msgs":{}})", true, "", false},
        {200, R"({"other":1})", false, "", false},              // no "msgs"
        {200, "<html>busy</html>", false, "", true},            // not JSON
        {200, deep.c_str(), false, "", true},                   // nested past the reader's limit
        {200, R"({"msgs":{"deviceID":42}})", false, "", true},  // a key of the wrong type
        {200, R"({"msgs":"text"})", false, "", true},
        {500, R"({"msgs":{"deviceID":"D7"}})", false, "", true},
        {404, "", false, "", true},
    };
    int warnings = 0;
    const int listener = engine::AddLogListener([&](engine::LogLevel level, const std::string&) {
        if (level == engine::LogLevel::Warning) ++warnings;
    });
    HTTP& http = MakeClient(false);
    // Start runs while there is no host, so no level report mixes with the counted requests. The
    // address is then set by hand.
    world.Step();  // Start: no host, no report
    http.url = loopback.Url(HTTP::kPath);
    for (const Case& c : cases) {
        replyStatus = c.status;
        replyBody = c.body;
        const size_t before = BodyCount();
        warnings = 0;
        // Created anew for each case: an empty optional means that the callback was not called.
        std::optional<LevelResponse> reply;
        http.Send<LevelResponse>(Net::RPC::RPCLevel, LevelRequest{}, [&](const LevelResponse& r) { reply = r; });
        SettleRequests();
        // Proves that the request reached the server, so a silent callback can be blamed on the
        // reply and not on a lost request.
        ASSERT_EQ(BodyCount(), before + 1);
        EXPECT_EQ(reply.has_value(), c.called) << c.body;
        if (reply) {
            EXPECT_EQ(reply->deviceID, c.deviceID);
        }
        EXPECT_EQ(warnings > 0, c.warned) << c.status << " " << c.body;
    }
    // The listener refers to a local counter and must be gone before that counter goes out of
    // scope.
    engine::RemoveLogListener(listener);
}

TEST_F(HTTPTest, ANetworkFailureReachesTheCallbackAsAnError) {
    HTTP& http = MakeClient(false);
    world.Step();
    http.url = "http://127.0.0.1:1/api/Statical/index";  // nobody listens there
    // Unlike a 404 or 500 answer, a failed connection does call back, and the error text is how
    // the caller tells it from a reply.
    std::optional<RankResponse> reply;
    http.Send<RankResponse>(Net::RPC::RPCRanking, RankRequest{}, [&](const RankResponse& r) { reply = r; });
    ASSERT_TRUE(nettest::StepUntil(world, [&] { return reply.has_value(); }));
    EXPECT_FALSE(reply->error.empty());
}

TEST_F(HTTPTest, AReplyCutOffMidBodyIsLoggedAsAWarning) {
    // The server promises 100 bytes and hangs up after 10.
    loopback.server.Post("/cut", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(100, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
            // Nine bytes go out of the promised 100; returning false then makes the server abandon
            // the response.
            sink.write(R"({"msgs":{)", 9);
            return false;
        });
    });
    HTTP& http = MakeClient(false);
    world.Step();
    http.url = loopback.Url("/cut");
    std::vector<std::string> warnings;
    const int listener = engine::AddLogListener([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Warning) warnings.push_back(text);
    });
    std::optional<LevelResponse> reply;
    http.Send<LevelResponse>(Net::RPC::RPCLevel, LevelRequest{}, [&](const LevelResponse& r) { reply = r; });
    ASSERT_TRUE(nettest::StepUntil(world, [&] { return reply.has_value(); }));
    engine::RemoveLogListener(listener);
    EXPECT_FALSE(reply->error.empty());
    ASSERT_EQ(warnings.size(), 1u);
    // Searching backwards from position 0 can match just at the start, so this tests for a prefix.
    EXPECT_EQ(warnings[0].rfind("Statistics request failed: ", 0), 0u) << warnings[0];
}

TEST(HTTPRecordsTest, RankRepliesReadEveryFieldAndRefuseWrongTypes) {
    RankResponse good;
    ASSERT_TRUE(game::ReadReply(nlohmann::json::parse(R"({"selfRankIndex":3,"rankInfos":[
        {"rankIndex":1,"id":"a","nickName":"n","avatarUrl":"u","score":"99"}]})"),
                                good));
    EXPECT_EQ(good.selfRankIndex, 3);
    ASSERT_EQ(good.rankInfos.size(), 1u);
    EXPECT_EQ(good.rankInfos[0].score, "99");
    // The cases are an object where a list belongs, a quoted number, a fraction, a value above the
    // 32-bit limit of 2147483647, and a list at the top level.
    for (const char* bad : {R"({"rankInfos":{}})", R"({"rankInfos":[{"rankIndex":"1"}]})", R"({"selfRankIndex":1.5})",
                            R"({"selfRankIndex":99999999999})", "[]"}) {
        // A fresh record for each case, so a partly filled one cannot affect the next.
        RankResponse r;
        EXPECT_FALSE(game::ReadReply(nlohmann::json::parse(bad), r)) << bad;
    }
}

TEST(HTTPRecordsTest, TimeStampIsAWholeNumberOfMillisecondsRoundedHalfAway) {
    // Plain tests do not run the fixture's SetUp, so the time zone is set here too.
    setenv("TZ", "UTC", 1);
    tzset();
    struct Case {
        long long us;
        const char* text;
    };
    // 0.5 ms rounds up and 0.49 ms down, while -1.5 ms goes away from zero to -2. The value
    // 4102444800000 does not fit in 32 bits.
    for (const Case& c : {Case{1700000000000500, "1700000000001"}, Case{1700000000000490, "1700000000000"},
                          Case{4102444800000000, "4102444800000"}, Case{-1500, "-2"}}) {
        SetClock(std::chrono::microseconds(c.us));
        EXPECT_EQ(HTTP::TimeStampText(), c.text) << c.us;
    }
    // Back on the real clock the exact value is unknown, so just its form is checked: digits, with
    // no sign, point or exponent.
    game::LocalTime::SetSource(nullptr);
    const std::string now = HTTP::TimeStampText();
    EXPECT_EQ(now.find_first_not_of("0123456789"), std::string::npos) << now;
}

}  // namespace
