// SPDX-License-Identifier: MIT
#include "platform/time/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace engine {

int FramePacer::FramesFor(double seconds) {
    if (!(seconds > 0.0)) return 0;
    double total = carry_ + seconds;
    // A quarter frame of slack: the jitter of the display's clock must not turn one image
    // into two frames and the next into none.
    int frames = static_cast<int>(std::floor(total / kFrameSeconds + 0.25));
    if (frames > kMaxCatchUp) {
        frames = kMaxCatchUp;
        total = frames * kFrameSeconds;  // the rest of a long stall is dropped, not made up later
    }
    carry_ = std::clamp(total - frames * kFrameSeconds, -kFrameSeconds / 2, kFrameSeconds);
    return frames;
}

}  // namespace engine
