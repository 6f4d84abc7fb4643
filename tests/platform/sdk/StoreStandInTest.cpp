// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/sdk/SdkTestSupport.h"
#include "platform/sdk/StoreStandIn.h"

namespace {

using engine::StoreError;
using engine::StoreStandIn;
using engine::StoreUser;

class StoreStandInTest : public ::testing::Test {
protected:
    // A new start of the game: a fresh world and a fresh stand-in over the same data folder.
    StoreStandIn& Restart() {
        // The new world is built before the assignment destroys the old one, so both exist for a
        // moment.
        world = std::make_unique<engine::World>();
        return world->Service<StoreStandIn>();
    }

    struct LoginResult {
        bool called = false;
        std::optional<StoreUser> user;
        std::optional<StoreError> error;
    };
    LoginResult LogIn(StoreStandIn& store) {
        LoginResult r;
        // The callback writes into a local of this function, so the answer has to arrive during
        // the single Step below.
        store.Login([&](std::optional<StoreUser> u, std::optional<StoreError> e) {
            r = {true, std::move(u), std::move(e)};
        });
        EXPECT_FALSE(r.called) << "the answer comes on a later frame";
        world->Step();
        return r;
    }
    std::optional<StoreUser> CurrentUser(StoreStandIn& store) {
        std::optional<StoreUser> seen;
        // Tells an answer of "no user" apart from no answer at all, since both leave seen empty.
        bool called = false;
        store.GetCurrentUser([&](std::optional<StoreUser> u) {
            called = true;
            seen = std::move(u);
        });
        world->Step();
        EXPECT_TRUE(called);
        return seen;
    }

    sdktest::ScopedSandbox sandbox;
    std::unique_ptr<engine::World> world;
};

TEST_F(StoreStandInTest, LoginIsRememberedAcrossStartsUntilLogout) {
    engine::Settings::Get().Set("store.login.userId", "player-42");
    // A pointer rather than a reference, so it can be moved to the new store after each Restart.
    StoreStandIn* store = &Restart();
    EXPECT_FALSE(CurrentUser(*store));

    const LoginResult login = LogIn(*store);
    ASSERT_TRUE(login.called);
    ASSERT_TRUE(login.user);
    EXPECT_FALSE(login.error);
    EXPECT_EQ(login.user->objectId, "player-42");

    store = &Restart();
    auto remembered = CurrentUser(*store);
    ASSERT_TRUE(remembered);
    EXPECT_EQ(remembered->objectId, "player-42");

    // An empty result means success. The user is gone from memory at once, and the Restart after
    // it shows that the saved login is gone too.
    EXPECT_FALSE(store->Logout());
    EXPECT_FALSE(store->currentUser());
    store = &Restart();
    EXPECT_FALSE(CurrentUser(*store));
}

TEST_F(StoreStandInTest, RefusedLoginsCarryTheirCodeAndRememberNothing) {
    struct Case {
        const char* outcome;
        int errorCode;  // 0: leave store.login.errorCode unset
        int expected;
    };
    // A failed login without a configured code gives 80001, and with 70001 configured gives that
    // instead; cancelling has its own code.
    for (const Case& c : {Case{"cancelled", 0, StoreStandIn::kCodeLoginCancelled}, Case{"failed", 0, 80001},
                          Case{"failed", 70001, 70001}}) {
        // Removes the previous row's settings, so an error code set there cannot carry over.
        engine::Settings::Get().Clear();
        engine::Settings::Get().Set("store.login.outcome", c.outcome);
        if (c.errorCode) engine::Settings::Get().Set("store.login.errorCode", c.errorCode);
        StoreStandIn& store = Restart();
        const LoginResult login = LogIn(store);
        ASSERT_TRUE(login.called);
        EXPECT_FALSE(login.user) << c.outcome;
        ASSERT_TRUE(login.error) << c.outcome;
        EXPECT_EQ(login.error->code, c.expected) << c.outcome;
        // Restart invalidates store here, but login is a copy and remains readable.
        EXPECT_FALSE(CurrentUser(Restart())) << c.outcome;
    }
}

TEST_F(StoreStandInTest, AFailingLogoutReportsItsErrorAndStillForgetsTheLogin) {
    StoreStandIn& store = Restart();
    ASSERT_TRUE(LogIn(store).user);
    // Set only after the login has succeeded, so there is a saved login for the failing logout to
    // forget.
    engine::Settings::Get().Set("store.logout.outcome", "failed");
    auto error = store.Logout();
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->message.empty());
    EXPECT_FALSE(CurrentUser(Restart()));
}

TEST_F(StoreStandInTest, AntiAddictionCheckAnswersWithTheConfiguredCode) {
    struct Case {
        std::optional<int> setting;
        std::string user;
        int expected;
    };
    // Without a setting the answer is 500, and a configured 1030 is passed on. An empty user gives
    // 9002 even though 500 is configured.
    for (const Case& c :
         {Case{std::nullopt, "p", 500}, Case{500, "p", 500}, Case{1030, "p", 1030}, Case{500, "", 9002}}) {
        engine::Settings::Get().Clear();
        if (c.setting) engine::Settings::Get().Set("store.antiAddiction.code", *c.setting);
        StoreStandIn& store = Restart();
        std::vector<int> codes;
        store.InitAntiAddiction({"game", true, false}, [&](int code, const std::string&) { codes.push_back(code); });
        store.StartAntiAddiction(c.user);
        EXPECT_TRUE(codes.empty());
        world->Run(3);
        // Comparing the whole vector also proves that the callback ran once, not on each of the
        // three frames.
        EXPECT_EQ(codes, std::vector<int>{c.expected}) << c.user;
    }
}

TEST_F(StoreStandInTest, ABrokenLoginFileMeansSigningInAgain) {
    // In turn: text that does not parse, an id of the wrong type, an empty id, and an array where
    // an object is expected.
    for (const char* content : {"{not json", R"({"objectId": 7})", R"({"objectId": ""})", "[]"}) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before Restart.
        std::ofstream(sandbox.dir / StoreStandIn::kSessionFile) << content;
        // Listening starts before the store exists, so a message logged while it is being built is
        // caught as well.
        sdktest::LogCapture log;
        StoreStandIn& store = Restart();
        EXPECT_FALSE(store.currentUser()) << content;
        EXPECT_TRUE(log.Contains("cannot be read")) << content;
        EXPECT_TRUE(LogIn(store).user) << "a new login mends the file";
        // The login above replaced the broken content, so another start finds a user.
        EXPECT_TRUE(CurrentUser(Restart())) << content;
    }
}

TEST_F(StoreStandInTest, StartingWithoutClientSettingsSaysWhichAreMissingButNotTheValues) {
    sdktest::LogCapture log;
    StoreStandIn& store = Restart();
    // The empty second field makes Init refuse, and the log names the setting to fill in.
    EXPECT_FALSE(store.Init({"abcdefghij01234567", "", "https://example.test", true}));
    EXPECT_TRUE(log.Contains("store.clientToken"));
    // Searches every captured line, since the value given for the first field must not appear in
    // any of them.
    for (const auto& line : log.lines) EXPECT_EQ(line.find("abcdefghij01234567"), std::string::npos) << line;
    // A refused Init does not block a later one on the same store.
    EXPECT_TRUE(store.Init({"abcdefghij01234567", "tokentokentoken", "https://example.test", true}));
    EXPECT_TRUE(store.initialised());
}

}  // namespace
