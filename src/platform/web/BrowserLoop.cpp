// SPDX-License-Identifier: MIT
#include "platform/web/BrowserLoop.h"

#include <emscripten.h>

#include <utility>

#include "platform/time/FramePacer.h"

// Counts for whoever measures the page: the time of the first image since the page's
// start, how many images were drawn and how many game frames ran for them.
// clang-format off
EM_JS(void, swipeblade_count_image, (int frames), {
    if (!Module.swipebladeImages) Module.swipebladeFirstImage = performance.now();
    Module.swipebladeImages = (Module.swipebladeImages || 0) + 1;
    Module.swipebladeFrames = (Module.swipebladeFrames || 0) + frames;
});
// clang-format on

namespace engine {

namespace {

struct LoopState {
    std::function<bool(bool)> frame;
    std::function<void()> ended;
    FramePacer pacer;
    double last = -1.0;  // ms on the page's clock
};

LoopState& State() {
    static LoopState state;
    return state;
}

void OneImage() {
    LoopState& s = State();
    const double now = emscripten_get_now();
    // The first image runs one frame: there is no time before it to make up.
    const int frames = s.last < 0.0 ? 1 : s.pacer.FramesFor((now - s.last) / 1000.0);
    s.last = now;
    if (frames > 0) swipeblade_count_image(frames);
    for (int i = 0; i < frames; ++i) {
        if (s.frame(i == frames - 1)) continue;
        emscripten_cancel_main_loop();
        auto ended = std::move(s.ended);
        s = LoopState{};
        if (ended) ended();
        return;
    }
}

}  // namespace

void BrowserLoop::Start(std::function<bool(bool)> frame, std::function<void()> ended) {
    LoopState& s = State();
    s = LoopState{};
    s.frame = std::move(frame);
    s.ended = std::move(ended);
    // 0: follow the display's animation frames; false: main returns and the page runs on.
    emscripten_set_main_loop(OneImage, 0, false);
}

}  // namespace engine
