// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {
class World;
}

namespace game {

// Runs the shell's offline check (App::CheckTime) after each absence: when the home layer
// first comes into view after the start (the time since the last quit) and whenever the
// game regains focus (the time since focus was lost). Time spent playing is never banked.
// A dialog held back by a run opens the next time the home layer shows. So the income
// appears at the home screen, never during a run or the tutorial. One per game scene.
class OffLineWatch : public engine::Behaviour {
public:
    void Update() override;
    void OnApplicationFocus(bool focus) override;

private:
    bool homeShown_ = false;
    bool checkedSinceStart_ = false;
};

// The banked seconds that earn the income: DatasInfo's offLineTimeReward, 600 without one.
double OffLineThreshold();

// Binds the shell's hooks for the offline dialog (whether the run HUD or the dialog is up,
// how to open it, the threshold of DatasInfo) and adds the OffLineWatch object. Call it
// once while the game scene is built, after the interface.
void BindOffLineIncome(engine::World& world);

}  // namespace game
