// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace engine {

// The frame loop of a page: the browser calls it once per displayed image, and each call
// runs the game frames that FramePacer grants for the time since the last image. Only the
// last of them is drawn: the browser shows one image per call, and drawing the frames it
// never shows would make a slow image slower still, so the next call would owe even more
// frames. Browser build only.
class BrowserLoop {
public:
    // Starts the loop and returns at once. `frame` runs one game frame, drawn when `shown`,
    // and returns false when the run is over; then the loop stops and `ended` is called once.
    static void Start(std::function<bool(bool shown)> frame, std::function<void()> ended);
};

}  // namespace engine
