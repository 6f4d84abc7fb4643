// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "platform/scene/Behaviour.h"
#include "run/bot/SlidePlanner.h"

// The autoplay bot: whenever the hero stands ready in a live run, it reads the board as it
// stands (targets left, turn plates, spikes and blades), plans the fewest swipes that clear
// it and hands the first one to the input system as an injected swipe, so the run goes
// through the real input path and frame loop. Lives on its own object for the game scene.
class RunBot : public engine::Behaviour {
public:
    int framesBetweenSwipes = 12;  // a breath between swipes, as a player would take

    int swipes() const { return swipes_; }

    // The live board as the planner sees it.
    // Walking enemies are read where they will be `lead` seconds on.
    static game::SlidePlanner ReadBoard(float lead = 0.0f);
    // The hero's own slide rule from `from` along `dir`, by ray against the slide layers.
    static std::optional<glm::vec3> RayStop(const glm::vec3& from, int dir, float rayHeight);

protected:
    void Update() override;

private:
    // Picks the free card of an open skill choice, or leaves it by its start button;
    // true while the choice is open.
    bool TakeSkillChoice();

    int wait_ = 0;
    int choiceWait_ = 0;
    int reviveWait_ = 0;
    bool reviveAsked_ = false;
    int swipes_ = 0;
    int stall_ = 0;
    int lastMove_ = -1;
    int lastTargets_ = -1;
    glm::vec3 lastAt_{1e9f};
};
