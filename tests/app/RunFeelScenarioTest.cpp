// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include <stb_image.h>
#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

using testsupport::HaveXvfb;
using testsupport::Quote;
using testsupport::ReadFile;
using testsupport::RunGame;
using testsupport::TempDir;

nlohmann::json Play(const std::vector<std::string>& extra, const TempDir& dir, const std::string& script = {}) {
    std::vector<std::string> args = {
        "--headless", "--data-dir", (dir.path() / "data").string(), "--report", (dir.path() / "r.json").string(),
        "--seed",     "7"};
    if (!script.empty()) {
        const auto file = dir.path() / "input.txt";
        { std::ofstream(file) << script; }
        args.insert(args.end(), {"--input", file.string()});
    }
    args.insert(args.end(), extra.begin(), extra.end());
    const auto run = RunGame(args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return nlohmann::json::parse(ReadFile(dir.path() / "r.json"));
}

// The last image the game drew in a window under Xvfb; pixels counted from the bottom left,
// as screen points are. A quarter of the reference size (360 x 640) draws fast enough on a
// software renderer, and every probe below is in proportion.
struct Shot {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    bool ok() const { return w > 0 && h > 0; }
    // Pixels of the rectangle [x0, x1) x [y0, y1) that pass `test` (r, g, b).
    int Count(int x0, int x1, int y0, int y1, const std::function<bool(int, int, int)>& test) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                const unsigned char* p = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
                n += test(p[0], p[1], p[2]) ? 1 : 0;
            }
        return n;
    }
    // The mean of r - (g + b) / 2 over the rectangle: how red it reads.
    double Redness(int x0, int x1, int y0, int y1) const {
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++n) {
                const unsigned char* p = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
                sum += p[0] - (p[1] + p[2]) / 2.0;
            }
        return n ? sum / n : 0.0;
    }
};

// Plays the game in a window under Xvfb with `args` and `script`, and reads its screenshot.
Shot Screenshot(const std::vector<std::string>& args, const TempDir& dir, const std::string& name,
                const std::string& script = {}) {
    const auto png = dir.path() / (name + ".png");
    const auto log = dir.path() / (name + ".log");
    std::string line = Quote(GAME_BINARY) + " --set splash.skip=true --seed 7 --window 360x640 --data-dir " +
                       Quote((dir.path() / (name + "_data")).string()) + " --screenshot " + Quote(png.string());
    if (!script.empty()) {
        const auto file = dir.path() / (name + ".txt");
        { std::ofstream(file) << script; }
        line += " --input " + Quote(file.string());
    }
    for (const std::string& a : args) line += " " + Quote(a);
    testsupport::RunUnderXvfb("SDL_AUDIODRIVER=dummy", line, log);
    Shot shot;
    int n = 0;
    if (unsigned char* data = stbi_load(png.string().c_str(), &shot.w, &shot.h, &n, 4)) {
        shot.px.assign(data, data + static_cast<size_t>(shot.w) * shot.h * 4);
        stbi_image_free(data);
    }
    EXPECT_TRUE(shot.ok()) << ReadFile(log);
    return shot;
}

// Level 3 counts ten moves and starts the hero with an obstacle on its left: swiping right
// and left, and so back and forth along the row, spends them without a kill.
std::string SpendMoves(int swipes, int from, int every) {
    std::string script;
    for (int i = 0; i < swipes; ++i)
        script += std::to_string(from + i * every) + (i % 2 == 0 ? " swipe right\n" : " swipe left\n");
    return script;
}

// With 4 moves left the warning pulses red over the screen: its edges, grass and trees
// that stand still, read redder than in the same frame with the moves untouched. Two
// frames half a beat apart, so one of them is near the pulse's height.
TEST(RunFeelScenarioTest, FourMovesLeftPulseTheScreenRed) {
    const std::string spend = SpendMoves(10, 250, 45);
    TempDir probe;
    const auto report = Play({"--level", "3", "--frames", "700"}, probe, spend)["run"];
    ASSERT_EQ(report["left"], 4.0) << report.dump();
    ASSERT_TRUE(report["redWarning"].get<bool>());
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    // A window plays in real time: the three runs go side by side.
    auto calmRun = std::async(std::launch::async, [&] {
        return Screenshot({"--level", "3", "--frames", "700"}, dir, "calm");
    });
    auto warnedRun = std::async(std::launch::async, [&] {
        return Screenshot({"--level", "3", "--frames", "700"}, dir, "warned", spend);
    });
    const Shot later = Screenshot({"--level", "3", "--frames", "730"}, dir, "later", spend);
    const Shot calm = calmRun.get(), warned = warnedRun.get();
    ASSERT_TRUE(calm.ok() && warned.ok() && later.ok());
    auto edges = [](const Shot& s) { return (s.Redness(0, 20, 150, 500) + s.Redness(340, 360, 150, 500)) / 2; };
    EXPECT_GT(std::max(edges(warned), edges(later)), edges(calm) + 12.0)
        << edges(calm) << " " << edges(warned) << " " << edges(later);
}

// The moves dial pulses while moves run short; a revive starts it calm at its own size,
// and it stays so.
TEST(RunFeelScenarioTest, TheMovesDialIsBackToItsSizeAfterARevive) {
    TempDir pulsing;
    const auto before = Play({"--level", "3", "--frames", "700"}, pulsing, SpendMoves(10, 250, 45))["run"];
    EXPECT_EQ(before["limitClip"], "Big");
    EXPECT_GT(before["limitScale"].get<double>(), 1.01) << before.dump();
    const std::string script = SpendMoves(20, 250, 40) + "1100 tap ReviveBtn\n";
    for (const char* frames : {"1250", "1420"}) {
        TempDir dir;
        const auto after = Play(
            {"--level", "3", "--frames", frames, "--set", "sdk.video.outcome=watched", "--set", "sdk.video.seconds=1"},
            dir, script)["run"];
        EXPECT_EQ(after["left"], 10.0) << frames << " " << after.dump();
        EXPECT_FALSE(after["hero"]["dieBool"].get<bool>());
        EXPECT_EQ(after["limitClip"], "Idle");
        EXPECT_DOUBLE_EQ(after["limitScale"].get<double>(), 1.0) << frames;
    }
}

// Level 1: left, then down the left column through the soldier there. Its kill flies coins
// to the counter for a moment, and its death bursts in red and orange where it stood.
TEST(RunFeelScenarioTest, AKillFliesItsCoinsAndBursts) {
    const std::string script = "300 swipe left\n350 swipe down\n";
    TempDir dir;
    const auto flying = Play({"--level", "1", "--frames", "362"}, dir, script)["run"];
    EXPECT_EQ(flying["kills"], 1) << flying.dump();
    EXPECT_GT(flying["coinsInFlight"].get<int>(), 0);
    TempDir after;
    const auto landed = Play({"--level", "1", "--frames", "430"}, after, script)["run"];
    EXPECT_EQ(landed["coinsInFlight"], 0);
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir shots;
    auto burstRun = std::async(std::launch::async, [&] {
        return Screenshot({"--level", "1", "--frames", "372"}, shots, "burst", script);
    });
    const Shot gone = Screenshot({"--level", "1", "--frames", "430"}, shots, "gone", script);
    const Shot burst = burstRun.get();
    ASSERT_TRUE(burst.ok() && gone.ok());
    // Orange-red sparks, in the lower left where the soldier stood; the hero stands there in both.
    auto sparks = [](const Shot& s) {
        return s.Count(0, 180, 0, 200, [](int r, int g, int b) { return r > 220 && g >= 60 && g <= 170 && b <= 90; });
    };
    EXPECT_GT(sparks(burst), sparks(gone) + 75) << sparks(burst) << " " << sparks(gone);
}

// A player in the middle of the tutorial: the record says which tutorial level comes next.
void SaveInTutorial(const TempDir& dir, int teaching) {
    std::filesystem::create_directories(dir.path() / "data");
    const nlohmann::json record = {{"teaching", teaching}};
    std::ofstream(dir.path() / "data" / "prefs.json") << nlohmann::json{{"AppData", record.dump()}}.dump();
}

// The second tutorial level teaches the cone: the soldiers stand watching, and the only way
// to one runs through its cone. Walking in stops play under the hint, in either language;
// the close button lets the slide go on to the kill, and the hint does not stop the hero
// again inside the same cone.
TEST(RunFeelScenarioTest, TheSecondTutorialLevelStopsPlayInTheConeUntilTheHintCloses) {
    const std::string walkIn = "150 swipe left\n200 swipe up\n";
    struct Case {
        const char* language;
        const char* hint;
    };
    for (const Case& c : {Case{"chinese", "角色靠近敌人检测区域会受伤"},
                          Case{"english", "Entering the enemy's redzone will be attacked"}}) {
        TempDir stopped;
        SaveInTutorial(stopped, 2);
        const auto held = Play({"--frames", "300", "--language", c.language}, stopped, walkIn)["run"];
        EXPECT_EQ(held["teach"]["teaching"], 2);
        EXPECT_TRUE(held["teach"]["shown"].get<bool>()) << held.dump();
        EXPECT_EQ(held["teach"]["text"], c.hint);
        EXPECT_FALSE(held["teach"]["gameStart"].get<bool>());
        const auto at = held["hero"]["position"];
        EXPECT_NEAR(at[0].get<double>(), -3.0, 0.01);
        EXPECT_GT(at[2].get<double>(), 1.0) << "stopped on its way up, in the cone";
        EXPECT_LT(at[2].get<double>(), 7.0);
        EXPECT_EQ(held["kills"], 1) << "the board it broke on the way";
    }
    TempDir freed;
    SaveInTutorial(freed, 2);
    const auto on = Play({"--frames", "420"}, freed, walkIn + "330 tap TeachCloseBtn\n")["run"];
    EXPECT_FALSE(on["teach"]["shown"].get<bool>()) << on.dump();
    EXPECT_TRUE(on["teach"]["gameStart"].get<bool>());
    EXPECT_EQ(on["kills"], 2);
    EXPECT_NEAR(on["hero"]["position"][2].get<double>(), 7.5, 0.01);
}

// Level 3 counts moves and starts the hero beside an obstacle on its left: swiping into it,
// again and again, costs nothing and leaves the hero where it stands.
TEST(RunFeelScenarioTest, SwipesIntoANeighbouringObstacleCostNoMoves) {
    TempDir untouched, swiped;
    const auto before = Play({"--level", "3", "--frames", "420"}, untouched);
    const auto after =
        Play({"--level", "3", "--frames", "420"}, swiped, "250 swipe left\n300 swipe left\n350 swipe left\n");
    EXPECT_EQ(after["run"]["gameType"], "steps");
    EXPECT_EQ(after["run"]["left"], before["run"]["left"]) << after["run"].dump();
    EXPECT_EQ(after["run"]["hero"]["position"], before["run"]["hero"]["position"]);
}

// A phone's quick flick: down, two moves and up within three frames. It moves the hero.
TEST(RunFeelScenarioTest, ATwoFrameFlickMovesTheHero) {
    TempDir dir;
    const auto report = Play({"--level", "1", "--frames", "330"}, dir,
                             "300 touch 270 300\n301 move 270 360\n302 move 270 420\n303 release\n");
    const auto at = report["run"]["hero"]["position"];
    EXPECT_GT(at[2].get<double>(), 0.5) << "slid up: " << at.dump();
}

// The limit starts when play does: the level banner, then the ready panel, with the clock
// full behind both. A boss level shows its boss bar from the start.
TEST(RunFeelScenarioTest, TheClockWaitsForTheReadyPanelAndABossLevelShowsItsBar) {
    for (const char* frames : {"40", "200"}) {
        TempDir dir;
        const auto report = Play({"--level", "10", "--frames", frames}, dir);
        EXPECT_EQ(report["run"]["left"], 71.0) << frames;
        EXPECT_TRUE(report["run"]["bossBar"].get<bool>()) << frames;
    }
    TempDir plain;
    EXPECT_FALSE(Play({"--level", "1", "--frames", "200"}, plain)["run"]["bossBar"].get<bool>());
}

// An enemy's kill jolts the camera (the board's props break without one).
TEST(RunFeelScenarioTest, KillsShakeTheCamera) {
    TempDir dir;
    const auto report = Play({"--level", "1", "--autoplay", "--frames", "20000"}, dir);
    EXPECT_EQ(report["run"]["outcome"], "won");
    EXPECT_GT(report["run"]["cameraShakes"].get<int>(), 0);
}

}  // namespace
