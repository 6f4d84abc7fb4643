// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

// Turns the time between two displayed images into a number of 1/60 s game frames, for
// loops that the display drives (a browser's animation frames): one frame per image at
// 60 Hz, none or one on faster screens, and at most kMaxCatchUp after a stall, so a slow
// display slows the game down instead of making it jump.
class FramePacer {
public:
    static constexpr int kMaxCatchUp = 4;
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Frames to run for `seconds` since the previous image.
    int FramesFor(double seconds);

private:
    double carry_ = 0.0;  // seconds owed to (or run ahead of) the game clock
};

}  // namespace engine
