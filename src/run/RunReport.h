// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

namespace game {

// The "run" section of the state report: the level, its limit and what is left of it, the
// targets and kills, the outcome and the hero's state. Read from the level controller, the
// limit counters and the hero at the moment the report is written.
class RunReport {
public:
    static nlohmann::ordered_json Build();
    // Registers the section with GameReport (once; a second call replaces it).
    static void Register();
};

}  // namespace game
