// SPDX-License-Identifier: MIT
#include "services/StatisticsEvent.h"

namespace game {

namespace {

// Builds the statistics events, with id and name set through Make and details added as text under
// JSON keys. Named covers the events whose single key repeats their name; the others fill their
// keys by hand. Numbers become decimal text, so the values stay strings throughout.
StatisticsEvent Make(std::string id, std::string name) {
    StatisticsEvent e;
    e.id = std::move(id);
    e.name = std::move(name);
    return e;
}

// The event's name is also its one key.
StatisticsEvent Named(const std::string& id, const std::string& name, const std::string& value) {
    StatisticsEvent e = Make(id, name);
    e.value[name] = value;
    return e;
}

}  // namespace

StatisticsEvent StatisticsEvent::AdWatch(AdUnit unit, bool complete) {
    StatisticsEvent e = Make("5", "adWatch");
    // Any unit other than additiveAD is written as signInAD.
    e.value["adUnit"] = unit == AdUnit::additiveAD ? "additiveAD" : "signInAD";
    e.value["adComplete"] = complete ? "complete" : "incomplete";
    return e;
}

StatisticsEvent StatisticsEvent::BuyEffect(int effectIndex) {
    return Named("5", "buyEffeft", std::to_string(effectIndex));
}

StatisticsEvent StatisticsEvent::SkinUnlock(int heroIndex) {
    // Not built with Named, because the key is skin while the event is called skinUnlock.
    StatisticsEvent e = Make("5", "skinUnlock");
    e.value["skin"] = std::to_string(heroIndex);
    return e;
}

StatisticsEvent StatisticsEvent::BuyWeapon(int weaponIndex) {
    return Named("5", "buyWeapon", std::to_string(weaponIndex));
}

StatisticsEvent StatisticsEvent::Revive(bool clicked) {
    return Named("5", "Revive", clicked ? "clickRevive" : "showRevive");
}

StatisticsEvent StatisticsEvent::SignIn(int day, bool throughVideo) {
    StatisticsEvent e = Make("5", "signIn");
    e.value["signInDay"] = std::to_string(day);
    // Without the video both ad keys are absent, rather than present as incomplete.
    if (throughVideo) {
        e.value["adUnit"] = "signInAD";
        e.value["adComplete"] = "complete";
    }
    return e;
}

StatisticsEvent StatisticsEvent::UpgradeTaken(Upgrade kind, int newLevel) {
    // The last branch takes whatever is left, so a new Upgrade value would be reported as offLine
    // until it gets its own case.
    const char* name = kind == Upgrade::atk ? "atk" : kind == Upgrade::hp ? "hp" : "offLine";
    return Named("5", name, std::to_string(newLevel));
}

StatisticsEvent StatisticsEvent::Event2() { return Named("6", "event_2", "1"); }

StatisticsEvent StatisticsEvent::Event7(int sceneIndex) { return Named("6", "event_7", std::to_string(sceneIndex)); }

}  // namespace game
