// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/HomeSave.h"

// The home screen on phones of 9:16 and 9:19.5, with and without a notch: every part lies
// on the screen and below the notch, no two parts overlap, and the hero preview stands in
// the open middle with the whole hero inside it, as the report's "home" section gives them.
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::RunGame;
using testsupport::TempDir;

// One phone to lay out: the window, notch and script become arguments of the game run, and the
// name labels the test case.
struct Screen {
    const char* name;
    // Written as "WIDTHxHEIGHT" in pixels; the test also reads the width back from the front of
    // this string.
    const char* window;
    // Height of the notch in window pixels, not in the canvas units the report uses.
    int notch;
    std::string script;  // the tab shown
};

// GoogleTest finds this overload by argument lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

// A rectangle in canvas units with (x, y) as its lowest corner: y grows upwards, so the notch
// takes the high end.
struct Box {
    std::string name;
    double x, y, w, h;
};

Box ToBox(const std::string& name, const nlohmann::json& r) {
    return {name, r.at(0).get<double>(), r.at(1).get<double>(), r.at(2).get<double>(), r.at(3).get<double>()};
}

// True only when the boxes share more than kTouch on both axes. With a spanning x 0 to 100, a box
// starting at 99.6 merely touches it (100.1 < 100 fails), while one starting at 99 overlaps in x.
bool Overlap(const Box& a, const Box& b) {
    constexpr double kTouch = 0.5;  // rounding of shared edges
    return a.x + kTouch < b.x + b.w && b.x + kTouch < a.x + a.w && a.y + kTouch < b.y + b.h && b.y + kTouch < a.y + a.h;
}

bool Inside(const Box& inner, const Box& outer) {
    constexpr double kSlack = 1.0;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

class HomeLayoutScenarioTest : public ::testing::TestWithParam<Screen> {
protected:
    // The save is made once for the suite; each case plays on its own copy, so what one run writes
    // cannot reach the next.
    static void SetUpTestSuite() {
        home_ = new TempDir;
        ASSERT_TRUE(testsupport::MakeHomeSave(home_->path() / "data"));
    }
    static void TearDownTestSuite() {
        delete home_;
        home_ = nullptr;
    }
    static TempDir* home_;
};

TempDir* HomeLayoutScenarioTest::home_ = nullptr;

TEST_P(HomeLayoutScenarioTest, NothingOverlapsAndTheHeroStandsInTheOpenMiddle) {
    const Screen& screen = GetParam();
    TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::copy(home_->path() / "data", data, fs::copy_options::recursive);
    { std::ofstream(dir.path() / "input.txt") << screen.script; }
    const auto run =
        RunGame({"--headless", "--data-dir", data.string(), "--window", screen.window, "--set",
                 "screen.notch=" + std::to_string(screen.notch), "--input", (dir.path() / "input.txt").string(),
                 "--frames", "90", "--report", (dir.path() / "r.json").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto home = nlohmann::json::parse(ReadFile(dir.path() / "r.json")).at("home");
    // The rectangles are read only once the home screen is known to be up.
    ASSERT_TRUE(home.at("shown").get<bool>()) << home.dump();

    const double width = home.at("canvas").at(0).get<double>();
    const double height = home.at("canvas").at(1).get<double>();
    // std::stod stops at the "x", so "720x1280" gives 720.
    const double pixelsWide = std::stod(std::string(screen.window));
    // Window pixels become canvas units by the ratio of the widths: a notch of 60 on a 360 wide
    // window takes the same sixth of the canvas width as 120 on 720.
    EXPECT_NEAR(home.at("notch").get<double>(), screen.notch * width / pixelsWide, 0.5);
    const Box safe{"safe area", 0, 0, width, height - home.at("notch").get<double>()};

    std::vector<Box> parts;
    for (const auto& [name, rect] : home.at("widgets").items()) parts.push_back(ToBox(name, rect));
    // Without a fixed count, a part absent from the report would pass the loops below unnoticed.
    ASSERT_EQ(parts.size(), 13u) << home.dump();  // one action panel and one item list show
    const Box preview = ToBox("preview", home.at("preview"));
    ASSERT_FALSE(home.at("hero").is_null());
    const Box hero = ToBox("hero", home.at("hero"));

    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(Inside(parts[i], safe)) << parts[i].name << " leaves the screen or lies under the notch";
        EXPECT_FALSE(Overlap(parts[i], preview)) << parts[i].name << " lies in the hero's frame";
        // Starting at i + 1 compares each pair once and never a part with itself.
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(parts[i], parts[j])) << parts[i].name << " overlaps " << parts[j].name;
    }
    EXPECT_TRUE(Inside(preview, safe));
    // The whole hero is drawn, and large enough to be the screen's centre piece.
    EXPECT_TRUE(Inside(hero, preview)) << home.dump();
    EXPECT_GT(hero.h, 0.5 * preview.h) << home.dump();
}

// The names become part of the test names, so they must be unique and free of spaces and dashes.
// The taps at frame 40 leave the chosen tab 50 of the 90 frames to settle.
INSTANTIATE_TEST_SUITE_P(Phones, HomeLayoutScenarioTest,
                         ::testing::Values(Screen{"Phone9x16", "720x1280", 0, ""},
                                           Screen{"Phone9x16Notch", "720x1280", 120, ""},
                                           Screen{"Phone9x19", "720x1560", 0, ""},
                                           Screen{"Phone9x19Notch", "720x1560", 120, ""},
                                           Screen{"Phone9x19NotchWeapons", "720x1560", 120, "40 tap WeaponBtn\n"},
                                           Screen{"Phone9x16NotchEffects", "720x1280", 120, "40 tap EffectBtn\n"},
                                           Screen{"SmallPhone9x19Notch", "360x780", 60, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
