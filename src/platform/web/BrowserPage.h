// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine {

// What the game tells the page around it. Browser build only.
class BrowserPage {
public:
    // The run is over with `exitCode`. Once the save has reached IndexedDB, the page shows
    // that the game ended and, when `reportFile` names the written report, puts the
    // report's JSON into the page (its title and the element "report") for whoever drives
    // the page.
    static void Ended(int exitCode, const std::string& reportFile);
};

}  // namespace engine
