// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/scene/Behaviour.h"
#include "run/bot/SlidePlanner.h"

// The autoplay bot: whenever the hero stands ready in a live run, it reads the board as it
// stands (targets left, enemies' sight as they walk, turn plates, spikes, blades and shots
// in flight), plans the fewest safe swipes that clear it and hands the first one to the
// input system as an injected swipe, so the run goes through the real input path and frame
// loop. It takes a free skill card, watches the revive video once per fall, and after a
// lost attempt plays the level again with another seed, up to `maxAttempts`. Lives on its
// own object for the game scene; adds a "bot" section to the report.
class RunBot : public engine::Behaviour {
public:
    int framesBetweenSwipes = 12;  // a breath between swipes, as a player would take
    int maxAttempts = 12;
    // Results are left to the career bot: no retry from the result dialog, no quitting.
    bool career = false;

    int swipes() const { return swipes_; }
    int attempt() const { return attempt_; }
    std::uint64_t attemptSeed() const { return seed_; }

    // The live board as the planner sees it.
    static game::SlidePlanner ReadBoard();
    // The hero's own slide rule from `from` along `dir`, by ray against the slide layers.
    static std::optional<glm::vec3> RayStop(const glm::vec3& from, int dir, float rayHeight);
    // The seed of attempt `n` (from 1) of a run that started with `first`.
    static std::uint64_t SeedOf(std::uint64_t first, int n);

    nlohmann::ordered_json Report() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Picks the free card of an open skill choice, or leaves it by its start button;
    // true while the choice is open.
    bool TakeSkillChoice();
    // A lost attempt on the result dialog: the next attempt with a new seed. True while
    // the dialog shows.
    bool RetryLostAttempt();
    void LogHit();
    // Quits a headless run without a frame budget once `done` has held a moment.
    void QuitWhenDone(bool done);

    int wait_ = 0;
    int choiceWait_ = 0;
    int reviveWait_ = 0;
    int retryWait_ = 0;
    bool reviveAsked_ = false;
    int swipes_ = 0;
    int banned_ = -1;
    int lastMove_ = -1;
    int lastTargets_ = -1;
    glm::vec3 lastAt_{1e9f};
    float lastHp_ = 0.0f;
    int attempt_ = 1;
    std::uint64_t firstSeed_ = 0;
    std::uint64_t seed_ = 0;
    int reportHandle_ = -1;
    int unsafeFrames_ = 0;
    int doneFrames_ = 0;
    int idleAttempts_ = 0;
};
