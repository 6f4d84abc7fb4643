// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/time/FramePacer.h"

namespace {

using engine::FramePacer;

// Game frames run for a sequence of gaps between displayed images.
int FramesOver(const std::vector<double>& gaps) {
    FramePacer pacer;
    int total = 0;
    for (double gap : gaps) total += pacer.FramesFor(gap);
    return total;
}

TEST(FramePacer, KeepsGameTimeWithTheDisplay) {
    struct Case {
        const char* what;
        std::vector<double> gaps;
        int frames;
    };
    const double f = FramePacer::kFrameSeconds;
    const std::vector<Case> cases = {
        {"60 Hz: one frame per image", std::vector<double>(600, f), 600},
        {"60 Hz with jitter: still one per image", {f * 1.2, f * 0.8, f * 1.15, f * 0.85, f, f * 1.1, f * 0.9}, 7},
        {"120 Hz: a frame every other image", std::vector<double>(240, f / 2), 120},
        {"30 Hz: two frames per image", std::vector<double>(60, f * 2), 120},
        {"a stall of a second makes up only a few frames", {f, 1.0, f}, 2 + FramePacer::kMaxCatchUp},
        {"no time or a clock going back runs nothing", {0.0, -1.0, f}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(FramesOver(c.gaps), c.frames) << c.what;
}

TEST(FramePacer, JitterNeverGivesAnImageTwoFramesOrNone) {
    FramePacer pacer;
    const double f = FramePacer::kFrameSeconds;
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(pacer.FramesFor(f * (i % 2 ? 1.2 : 0.8)), 1) << "image " << i;
}

}  // namespace
