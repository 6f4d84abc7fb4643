// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::RunGame;
using testsupport::TempDir;

struct Start {
    int exitCode = -1;
    std::string output;
    nlohmann::json report;
};

// One start through the front door: `script` is an input script, `frames` the budget.
Start Open(const TempDir& dir, const fs::path& data, const std::string& script, int frames,
           const std::vector<std::string>& more = {}) {
    const fs::path input = dir.path() / "input.txt";
    const fs::path report = dir.path() / "report.json";
    fs::remove(report);
    { std::ofstream(input) << script << "\n"; }
    std::vector<std::string> args = testsupport::ScriptedRunArgs(data, frames, input, report);
    args.insert(args.end(), {"--set", "splash.skip=false"});
    args.insert(args.end(), more.begin(), more.end());
    Start start;
    const auto run = RunGame(args);
    start.exitCode = run.exitCode;
    start.output = run.output;
    if (fs::exists(report)) start.report = nlohmann::json::parse(ReadFile(report));
    return start;
}

// The whole door of a new player: the bar stops at 99 % and the rules open; confirming
// shows the login, which shakes the consent until it is ticked; then the store login, the
// passed check and the start button lead into the game.
TEST(SplashScenarioTest, ANewPlayerConsentsSignsInAndStarts) {
    TempDir dir;
    const fs::path data = dir.path() / "data";

    const Start waiting = Open(dir, data, "", 130);
    ASSERT_EQ(waiting.exitCode, 0) << waiting.output;
    const auto& splash = waiting.report.at("splash");
    EXPECT_EQ(splash.at("stage"), "rule");
    EXPECT_EQ(splash.at("progress"), 99);
    EXPECT_TRUE(splash.at("ruleDialog").get<bool>());
    EXPECT_FALSE(splash.at("toggle").get<bool>());
    EXPECT_FALSE(splash.at("startBtn").get<bool>());
    EXPECT_EQ(splash.at("hideSplash"), 1);
    EXPECT_FALSE(waiting.report.contains("ui")) << "the game scene waits behind the splash";

    const Start before = Open(dir, data, "110 tap ConfirmBtn\n115 tap LoginBtn\n", 130);
    ASSERT_EQ(before.exitCode, 0) << before.output;
    EXPECT_EQ(before.report.at("splash").at("stage"), "login");
    EXPECT_FALSE(before.report.at("splash").at("ruleDialog").get<bool>());
    EXPECT_EQ(before.report.at("splash").at("shakes"), 1);

    const Start allowed =
        Open(dir, data, "110 tap ConfirmBtn\n115 tap RuleToggle\n120 tap LoginBtn\n142 tap AccountLoginBtn\n", 165);
    ASSERT_EQ(allowed.exitCode, 0) << allowed.output;
    const auto& passed = allowed.report.at("splash");
    EXPECT_EQ(passed.at("stage"), "allowed");
    EXPECT_TRUE(passed.at("startBtn").get<bool>());
    EXPECT_TRUE(passed.at("logoutBtn").get<bool>());
    EXPECT_EQ(passed.at("toast"), "实名认证成功");
    const auto prefs = nlohmann::json::parse(ReadFile(data / "prefs.json"));
    EXPECT_EQ(prefs.at("Rule_Agree"), 1);
    EXPECT_TRUE(fs::exists(data / "store_session.json"));

    // Consent and login are remembered now: the next start needs no press at all.
    const Start returning = Open(dir, data, "", 160);
    ASSERT_EQ(returning.exitCode, 0) << returning.output;
    EXPECT_FALSE(returning.report.contains("splash")) << returning.report.dump();
    ASSERT_TRUE(returning.report.contains("ui"));
}

TEST(SplashScenarioTest, TheStartButtonEntersTheGameScene) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    const Start start = Open(
        dir, data,
        "110 tap ConfirmBtn\n115 tap RuleToggle\n120 tap LoginBtn\n142 tap AccountLoginBtn\n165 tap StartGameBtn\n",
        175);
    ASSERT_EQ(start.exitCode, 0) << start.output;
    EXPECT_FALSE(start.report.contains("splash"));
    EXPECT_TRUE(start.report.contains("ui"));
}

// The login button opens the sign-in panel: its button signs in, its account links open the
// store's pages, and closing it (button or back) leaves the login stage as it was.
TEST(SplashScenarioTest, TheSignInPanelSignsInOrClosesLeavingTheLoginStage) {
    TempDir dir;
    // Each start is a new player's: a remembered consent would make the toggle tap untick it.
    int starts = 0;
    const auto fresh = [&] { return dir.path() / ("data" + std::to_string(++starts)); };
    const std::string consent = "110 tap ConfirmBtn\n115 tap RuleToggle\n120 tap LoginBtn\n";

    const fs::path data = fresh();
    const Start open = Open(dir, data, consent + "142 tap RegisterBtn\n", 146);
    ASSERT_EQ(open.exitCode, 0) << open.output;
    EXPECT_EQ(open.report.at("splash").at("stage"), "account");
    EXPECT_TRUE(open.report.at("splash").at("loginDlg").get<bool>());
    EXPECT_FALSE(fs::exists(data / "store_session.json")) << "opening the panel signs nobody in";
    EXPECT_NE(open.output.find("store.example.com/register"), std::string::npos) << open.output;

    for (const char* close : {"142 tap CloseBtn\n", "142 key Escape\n"}) {
        SCOPED_TRACE(close);
        const Start closed = Open(dir, fresh(), consent + close, 160);
        ASSERT_EQ(closed.exitCode, 0) << closed.output;
        const auto& splash = closed.report.at("splash");
        EXPECT_EQ(splash.at("stage"), "login");
        EXPECT_FALSE(splash.at("loginDlg").get<bool>());
        EXPECT_TRUE(splash.at("loginBtn").get<bool>());
        EXPECT_FALSE(splash.at("startBtn").get<bool>());
        EXPECT_NE(closed.output.find("登录取消"), std::string::npos);
        EXPECT_EQ(closed.report.at("frames"), 160) << "back closes the panel, not the game";
    }

    // Closed once, the panel opens again and signs in.
    const Start again =
        Open(dir, fresh(), consent + "142 tap CloseBtn\n170 tap LoginBtn\n192 tap AccountLoginBtn\n", 215);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.report.at("splash").at("stage"), "allowed");
    EXPECT_FALSE(again.report.at("splash").at("loginDlg").get<bool>());
}

// Every way the store can let the player down keeps the login stage usable, says why in a
// toast and never offers the start button.
TEST(SplashScenarioTest, FailedLoginsAndChecksStayOnTheLoginStage) {
    struct Case {
        const char* name;
        std::vector<std::string> settings;
        const char* toast;
    };
    const Case cases[] = {
        {"refused", {"--set", "store.login.outcome=failed"}, "登录失败"},
        {"cancelled", {"--set", "store.login.outcome=cancelled"}, "登录失败"},
        {"no answer", {"--set", "store.login.outcome=silent", "--set", "store.login.timeoutSeconds=0.2"}, "登录失败"},
        {"check 501", {"--set", "store.antiAddiction.code=501"}, "实名认证失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path data = dir.path() / "data";
        const Start start =
            Open(dir, data, "110 tap ConfirmBtn\n115 tap RuleToggle\n120 tap LoginBtn\n142 tap AccountLoginBtn\n", 185,
                 c.settings);
        ASSERT_EQ(start.exitCode, 0) << start.output;
        const auto& splash = start.report.at("splash");
        EXPECT_EQ(splash.at("stage"), "login");
        EXPECT_EQ(splash.at("toast"), c.toast);
        EXPECT_TRUE(splash.at("loginBtn").get<bool>());
        EXPECT_FALSE(splash.at("startBtn").get<bool>());
    }
}

TEST(SplashScenarioTest, AReturningPlayerWhoseCheckFailsIsNotLetIn) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    ASSERT_EQ(
        Open(dir, data, "110 tap ConfirmBtn\n115 tap RuleToggle\n120 tap LoginBtn\n142 tap AccountLoginBtn\n", 160)
            .exitCode,
        0);
    const Start start = Open(dir, data, "", 200, {"--set", "store.antiAddiction.code=501"});
    ASSERT_EQ(start.exitCode, 0) << start.output;
    ASSERT_TRUE(start.report.contains("splash")) << start.report.dump();
    EXPECT_EQ(start.report.at("splash").at("toast"), "实名认证失败");
    EXPECT_FALSE(start.report.at("splash").at("startBtn").get<bool>());
}

TEST(SplashScenarioTest, DecliningTheRulesQuitsCleanly) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    for (const char* script : {"110 tap CancelBtn\n", "110 key Escape\n"}) {
        const Start start = Open(dir, data, script, 400);
        ASSERT_EQ(start.exitCode, 0) << start.output;
        EXPECT_LT(start.report.at("frames").get<int>(), 120) << script;
    }
}

// Unticking takes the consent back at once and asks again; a consent stored as another
// type counts as none, and the save beside it is left alone.
TEST(SplashScenarioTest, ConsentIsAnIntegerPreference) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    const Start untick = Open(dir, data, "110 tap ConfirmBtn\n115 tap RuleToggle\n118 tap RuleToggle\n", 125);
    ASSERT_EQ(untick.exitCode, 0) << untick.output;
    EXPECT_TRUE(untick.report.at("splash").at("ruleDialog").get<bool>());
    auto prefs = nlohmann::json::parse(ReadFile(data / "prefs.json"));
    EXPECT_EQ(prefs.at("Rule_Agree"), 0);

    prefs["Rule_Agree"] = "yes";
    prefs["AppData"] = R"({"moneyNum": 321.0})";
    std::ofstream(data / "prefs.json", std::ios::trunc) << prefs.dump();
    const Start typed = Open(dir, data, "", 125);
    ASSERT_EQ(typed.exitCode, 0) << typed.output;
    EXPECT_TRUE(typed.report.at("splash").at("ruleDialog").get<bool>());
    EXPECT_NE(typed.output.find("Rule_Agree holds \"yes\""), std::string::npos) << typed.output;
    prefs = nlohmann::json::parse(ReadFile(data / "prefs.json"));
    EXPECT_NE(prefs.at("AppData").get<std::string>().find("321"), std::string::npos);
}

}  // namespace
