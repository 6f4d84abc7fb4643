// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CareerPolicy.h"
#include "platform/scene/Behaviour.h"

class ResultDlg;

namespace game {

// The career bot plays a save from its first start as a patient player would: the
// tutorial, then the home screen's start button level after level. Runs are played by the
// autoplay bot beside it; this one works the screens between runs through taps on their
// buttons: it collects the reward bar's item when the bar is full (a rewarded video), goes
// home after every result, equips and buys by CareerPolicy, and starts the saved level
// again. Every `levelsPerDay` levels won it leaves the game for a day on purpose: focus
// goes, the clock moves on 24 hours, focus comes back (the offline income opens) and the
// day check of a new start runs (the sign-in calendar's next day). No other absence or day
// is ever seen, so its income is only kills, sign-in, offline income and the reward bar.
// It stops when `lastLevel` is won or a level has failed `maxAttempts` times. One per game
// scene; adds a "career" section to the report.
class CareerBot : public engine::Behaviour {
public:
    int maxAttempts = 12;
    int lastLevel = 240;
    int levelsPerDay = 10;
    int stepFrames = 20;  // a breath between taps

    nlohmann::ordered_json Report() const;
    // The loadout of the player on first reaching each level, one row a level, in the
    // columns of the shipped par loadout table (which it can replace) and the offline level.
    std::string ParTable() const;
    bool finished() const { return finished_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Loadout {
        int atkLv = 0, hpLv = 0, offLineLv = 0, hero = 0, weapon = 0, effect = 0;
        double money = 0.0;
    };

    void OnResult(ResultDlg& result);
    void OnHome();
    // One tap of the current shopping step; false when there is nothing to do.
    bool Shop();
    void StartLevel();
    void SimulateDay();
    void Finish(const std::string& stuckReason);
    void WriteParTable(const std::string& path) const;
    static Loadout Snapshot();
    bool Tap(const std::string& name);

    int wait_ = 0;
    bool finished_ = false;
    bool done_ = false;  // the last level is won; finish once home
    int quitFrames_ = 0;
    int framesSinceResult_ = 0;
    bool resultSeen_ = false;
    bool rewardClaimed_ = false;
    bool signInDue_ = true;  // the day of the first start counts as a day
    std::deque<std::string> taps_;
    int shopTries_ = 0;
    CareerPolicy::Step pending_;
    Loadout before_;
    int level_ = 0;  // the level being played; 0 the tutorial
    double moneyAtStart_ = 0.0;
    int winsSinceDay_ = 0;
    int days_ = 1;
    int levelsWon_ = 0;
    std::map<int, int> attempts_;
    std::map<int, Loadout> reached_;
    nlohmann::ordered_json timeline_ = nlohmann::ordered_json::array();
    nlohmann::ordered_json purchases_ = nlohmann::ordered_json::array();
    nlohmann::ordered_json stuck_;
    std::chrono::hours clockOffset_{0};
    int reportHandle_ = -1;
};

}  // namespace game
