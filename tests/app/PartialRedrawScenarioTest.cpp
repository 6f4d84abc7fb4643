// SPDX-License-Identifier: MIT
// The game in a window redraws only what changed from one image to the next, straight into
// the window's kept image (Xvfb's GLX keeps it across swaps); what it shows must be what it
// showed drawing every image whole. Each case plays the same frames twice under Xvfb, with
// window.partialRedraw on and off, and compares the last images (drawn whole, every canvas
// also refills its draw list every frame: a change the kept lists missed shows too); a run is also checked frame
// by frame, the game drawing each image it drew in part again whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include <stb_image.h>
#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

using testsupport::Quote;
using testsupport::ReadFile;
using testsupport::RunGame;
using testsupport::TempDir;

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    std::string present;  // the report's perf.present
};

// Plays `frames` frames in a window with `args` and `script` on a copy of `data`, and reads
// the last image.
Image Play(const TempDir& dir, const std::string& name, const std::filesystem::path& data,
           const std::vector<std::string>& args, const std::string& script, bool partial) {
    const std::string tag = name + (partial ? "_partial" : "_whole");
    const auto copy = dir.path() / (tag + "_data");
    std::filesystem::copy(data, copy, std::filesystem::copy_options::recursive);
    const auto png = dir.path() / (tag + ".png");
    const auto log = dir.path() / (tag + ".log");
    const auto report = dir.path() / (tag + ".json");
    std::string line = Quote(GAME_BINARY) + " --set splash.skip=true --seed 7 --window 360x640 --data-dir " +
                       Quote(copy.string()) + " --screenshot " + Quote(png.string()) + " --report " +
                       Quote(report.string()) + " --set window.partialRedraw=" + (partial ? "true" : "false") +
                       " --set ui.keepLists=" + (partial ? "true" : "false");
    if (!script.empty()) {
        const auto file = dir.path() / (tag + ".txt");
        { std::ofstream(file) << script; }
        line += " --input " + Quote(file.string());
    }
    for (const std::string& a : args) line += " " + Quote(a);
    testsupport::RunUnderXvfb("SDL_AUDIODRIVER=dummy", line, log);
    Image image;
    int n = 0;
    if (unsigned char* pixels = stbi_load(png.string().c_str(), &image.w, &image.h, &n, 4)) {
        image.px.assign(pixels, pixels + static_cast<size_t>(image.w) * image.h * 4);
        stbi_image_free(pixels);
    }
    EXPECT_GT(image.w, 0) << ReadFile(log);
    const auto json = nlohmann::json::parse(ReadFile(report), nullptr, false);
    if (json.is_object() && json.contains("perf")) image.present = json["perf"].value("present", "");
    return image;
}

TEST(PartialRedrawScenarioTest, HomeDialogsAndARunLookAsWhenDrawnWhole) {
    if (!testsupport::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    // A short headless level takes the tutorial as done, so a start shows the home screen.
    const auto data = dir.path() / "data";
    const auto first = RunGame({"--headless", "--data-dir", data.string(), "--level", "1", "--frames", "10"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    struct Case {
        std::string name;
        std::vector<std::string> args;
        std::string script;
    };
    const std::vector<Case> cases = {
        // The hero preview turns and breathes over a still home screen.
        {"home", {"--frames", "200"}, ""},
        // A dialog opens over it, and a tab changes the panel below.
        {"settings", {"--frames", "200"}, "60 tap SetBtn\n"},
        {"weapons", {"--frames", "200"}, "60 tap WeaponBtn\n"},
        // A run: the board, the hero swiping and the run's interface.
        {"run", {"--level", "3", "--frames", "420"}, "250 swipe right\n320 swipe left\n"},
    };
    std::vector<std::future<Image>> runs;
    for (const Case& c : cases)
        for (bool partial : {true, false})
            runs.push_back(std::async(std::launch::async,
                                      [&, partial] { return Play(dir, c.name, data, c.args, c.script, partial); }));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Image kept = runs[2 * i].get(), whole = runs[2 * i + 1].get();
        EXPECT_EQ(kept.present, "window") << cases[i].name;
        EXPECT_EQ(whole.present, "whole") << cases[i].name;
        ASSERT_EQ(kept.w, whole.w) << cases[i].name;
        ASSERT_EQ(kept.h, whole.h) << cases[i].name;
        size_t differ = 0;
        for (size_t p = 0; p < kept.px.size(); ++p) differ += kept.px[p] != whole.px[p] ? 1 : 0;
        EXPECT_EQ(differ, 0u) << cases[i].name;
    }
}

// A run of a board full of motion: enemies walking and turning their cones, the hero sliding
// and striking, shots, coins and labels. Every image drawn in part must equal the same frame
// drawn whole (window.checkPartialRedraw compares them in the game, frame by frame).
TEST(PartialRedrawScenarioTest, RunDrawnInPartMatchesItsWholeRedrawFrameByFrame) {
    if (!testsupport::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const auto report = dir.path() / "report.json";
    const auto log = dir.path() / "log.txt";
    const std::string line = Quote(GAME_BINARY) + " --seed 3 --window 360x640 --data-dir " +
                             Quote((dir.path() / "data").string()) + " --level 18 --autoplay --frames 600 --report " +
                             Quote(report.string()) + " --set window.checkPartialRedraw=true";
    testsupport::RunUnderXvfb("SDL_AUDIODRIVER=dummy", line, log);
    const auto parsed = nlohmann::json::parse(ReadFile(report), nullptr, false);
    ASSERT_TRUE(parsed.is_object() && parsed.contains("perf")) << ReadFile(log);
    const auto& check = parsed["perf"]["partialCheck"];
    // Many frames of the run must have gone through the partial path, not whole redraws.
    EXPECT_GE(check["frames"].get<int>(), 60) << check.dump();
    EXPECT_EQ(check["differing"].get<int>(), 0) << check.dump() << "\n" << ReadFile(log);
    EXPECT_GE(parsed["run"]["kills"].get<int>(), 1) << "the hero struck nothing";
}

}  // namespace
