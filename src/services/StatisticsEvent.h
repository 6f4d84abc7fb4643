// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace game {

// One statistics event as SDKControl.DoStatisticsEvent takes it: an id ("5" for player
// actions, "6" for funnel steps), a name and a JSON object of text keys and text values.
// The builders below are the whole vocabulary, so callers never spell ids or keys.
struct StatisticsEvent {
    std::string id;
    std::string name;
    nlohmann::ordered_json value = nlohmann::ordered_json::object();

    enum class AdUnit { additiveAD, signInAD };
    enum class Upgrade { atk, hp, offLine };

    // "5" "adWatch": the in-run extra skill card or the sign-in double claim, watched or not.
    static StatisticsEvent AdWatch(AdUnit unit, bool complete);
    static StatisticsEvent BuyEffect(int effectIndex);  // "5" "buyEffeft"
    static StatisticsEvent SkinUnlock(int heroIndex);   // "5" "skinUnlock"
    static StatisticsEvent BuyWeapon(int weaponIndex);  // "5" "buyWeapon"
    // "5" "Revive": the revive dialog shown (false) or revive chosen (true).
    static StatisticsEvent Revive(bool clicked);
    // "5" "signIn": the day taken; through the video also the ad unit and completion.
    static StatisticsEvent SignIn(int day, bool throughVideo);
    // "5" "atk" / "hp" / "offLine" with the new level.
    static StatisticsEvent UpgradeTaken(Upgrade kind, int newLevel);
    static StatisticsEvent Event2();                // "6" "event_2": sign-in shown, skills drawn
    static StatisticsEvent Event7(int sceneIndex);  // "6" "event_7": first scene entered
};

}  // namespace game
