// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "config/ConfigAssets.h"

class AppData;

namespace game {

// Every key the game can ask the tables for. The defaults follow a new save record: four
// scenes of 60 levels after three tutorial levels, six heroes, five weapons, six trail
// effects, a six-day sign-in cycle and the eight in-run skills.
struct ConfigRequirements {
    std::vector<int> scenesLevelAll{60, 60, 60, 60};
    std::vector<std::string> tutorialKeys{"Lv_Test1", "Lv_Test2", "Lv_Test3"};
    int skills = 8;
    int heroes = 6;
    int weapons = 5;
    int trails = 6;
    int signInDays = 6;
    // Every interface text key, in both of the game's languages.
    std::vector<SystemLanguage> languages{SystemLanguage::Chinese, SystemLanguage::English};

    // The keys a save record can ask for: its scenes' level counts and the lengths of its
    // hero, weapon, trail-effect and sign-in lists. A new record gives the defaults above.
    static ConfigRequirements FromSaveRecord(const AppData& record);

    // The level keys in the order the game meets them: tutorial keys, then "1" … total.
    std::vector<std::string> LevelKeys() const;
};

// The start-up check of the tables: every import finished, every required key has a
// record, and the values the game divides by or indexes with are usable. Each problem
// becomes one line naming the file, the row and the column. Stateless.
class ConfigValidator {
public:
    static bool Check(const ConfigAssets& assets, const ConfigRequirements& required, std::vector<std::string>& errors);
};

}  // namespace game
