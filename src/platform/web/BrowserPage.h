// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine {

// What the game tells the page around it, and what it asks of the page. Browser build only.
class BrowserPage {
public:
    // The run is over with `exitCode`. Once the save has reached IndexedDB, the page shows
    // that the game ended and, when `reportFile` names the written report, puts the
    // report's JSON into the page (its title and the element "report") for whoever drives
    // the page.
    static void Ended(int exitCode, const std::string& reportFile);

    // The browser's renderer behind WebGL's masked name, read from a throwaway context
    // before the game makes its own (whose attributes cannot change later). Where the
    // browser hides it, a short fill test tells a software rasteriser from a GPU and the
    // name says which ("software (fill test)" or "GPU (fill test)"); empty without WebGL 2.
    static std::string GpuName();

    // Asks that the next WebGL context keep its drawing buffer after each image
    // (preserveDrawingBuffer), so frames can redraw only what changed straight into it.
    static void PreserveDrawingBuffer(bool on);
    // Whether the current context keeps it, as the browser granted.
    static bool DrawingBufferPreserved();

    // The part of the canvas's height, from its top, that lies under the screen's notch
    // (the page's safe-area inset at the top), 0 to 1.
    static float NotchFraction();
};

}  // namespace engine
