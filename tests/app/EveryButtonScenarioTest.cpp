// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/HomeSave.h"

// Every button a player can press on a screen does something: a press that leaves the
// screens, the sound switches, the record, the run and the browser just as they were is a
// dead button. Each screen is reached by a script; the report lists the buttons of its top
// dialog (or of the layer), and each is pressed in a run of its own.
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::RunGame;
using testsupport::TempDir;

struct Screen {
    const char* name;
    std::vector<std::string> args;
    std::string script;  // reaches the screen
    int frame;           // by then it stands still
    // Buttons pressed on an earlier screen of the list (the layer under a panel).
    std::vector<std::string> alreadyPressed = {};
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

// Presses that rightly change nothing the report holds: the tab shown and the items in use
// chosen again, and the revive countdown's skip, which only its counter shows (the dialog's
// own test counts its ticks).
const std::set<std::string> kNoOps = {"HeroBtn", "HeroItem0", "WeaponItem0", "EffectItem0", "SkinItem0", "QuickenBtn"};

class EveryButtonScenarioTest : public ::testing::TestWithParam<Screen> {
protected:
    static void SetUpTestSuite() {
        home_ = new TempDir;
        // A player past the tutorial, on the home screen.
        ASSERT_TRUE(testsupport::MakeHomeSave(home_->path() / "data"));
    }
    static void TearDownTestSuite() {
        delete home_;
        home_ = nullptr;
    }

    // What a press can change, from one run of `script` for `frames` frames on a copy of
    // the home save.
    static nlohmann::json State(const Screen& screen, const std::string& script, int frames) {
        TempDir dir;
        const fs::path data = dir.path() / "data";
        fs::copy(home_->path() / "data", data, fs::copy_options::recursive);
        { std::ofstream(dir.path() / "input.txt") << script; }
        std::vector<std::string> args =
            testsupport::ScriptedRunArgs(data, frames, dir.path() / "input.txt", dir.path() / "r.json");
        args.insert(args.end(), screen.args.begin(), screen.args.end());
        const auto run = RunGame(args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        nlohmann::json report = nlohmann::json::parse(ReadFile(dir.path() / "r.json"));
        report.erase("perf");
        report.erase("home");  // layout rectangles, which a press need not move
        report.erase("seed");
        if (report.contains("audio")) report["audio"].erase("clicks");
        auto prefs = nlohmann::json::parse(ReadFile(data / "prefs.json"));
        auto record = nlohmann::json::parse(prefs.at("AppData").get<std::string>());
        // The clock moves between two runs whatever is pressed.
        record.erase("beginSwitchTime");
        record.erase("switchTime");
        prefs["AppData"] = record;
        report["prefs"] = prefs;
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);)
            if (line.find("Browser") != std::string::npos) report["browser"].push_back(line);
        return report;
    }

    static TempDir* home_;
};

TempDir* EveryButtonScenarioTest::home_ = nullptr;

TEST_P(EveryButtonScenarioTest, EveryButtonDoesSomething) {
    const Screen& screen = GetParam();
    const int frames = screen.frame + 40;
    const nlohmann::json before = State(screen, screen.script, frames);
    const auto& buttons = before.at("ui").at("buttons");
    ASSERT_FALSE(buttons.empty()) << before.dump();
    std::set<std::string> seen(screen.alreadyPressed.begin(), screen.alreadyPressed.end());
    for (const auto& button : buttons) {
        const std::string name = button.get<std::string>();
        // Two buttons of one name cannot be told apart by a script; the first is pressed.
        if (!seen.insert(name).second || kNoOps.count(name)) continue;
        SCOPED_TRACE(name);
        const std::string press = screen.script + std::to_string(screen.frame) + " tap " + name + "\n";
        EXPECT_NE(State(screen, press, frames), before) << screen.name << ": " << name << " does nothing";
    }
}

const std::vector<std::string> kHomeButtons = {"AtkNo",     "HpNo",      "OffLineNo", "HeroBtn",   "WeaponBtn",
                                               "EffectBtn", "HeroItem0", "HeroItem1", "HeroItem2", "HeroItem3",
                                               "HeroItem4", "HeroItem5", "PlayBtn0",  "LockBtn1",  "LockBtn2",
                                               "LockBtn3",  "StarBtn",   "SetBtn",    "SignInBtn", "SkinBtn"};

INSTANTIATE_TEST_SUITE_P(
    Screens, EveryButtonScenarioTest,
    ::testing::Values(Screen{"home", {}, "", 60}, Screen{"settings", {}, "60 tap SetBtn\n", 80, kHomeButtons},
                      Screen{"weapons", {}, "60 tap WeaponBtn\n", 80, kHomeButtons},
                      Screen{"effects", {}, "60 tap EffectBtn\n", 80, kHomeButtons},
                      Screen{"gallery", {}, "60 tap SkinBtn\n", 100}, Screen{"signIn", {}, "60 tap SignInBtn\n", 100},
                      Screen{"exit", {}, "60 key Escape\n", 100}, Screen{"run", {"--level", "1"}, "", 300},
                      Screen{"pause", {"--level", "1"}, "300 tap StopBtn\n", 340},
                      Screen{"failure", {"--level", "1"}, "300 tap StopBtn\n360 tap GiveUpBtn\n", 600},
                      Screen{"revive", {"--level", "1"}, "", 3460}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
