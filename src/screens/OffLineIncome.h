// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {
class World;
}

namespace game {

// Runs the shell's offline check (App::CheckTime) each time the home layer comes into view
// and each time the game regains focus, so time away turns into the offline-income dialog
// at the home screen and never during a run or the tutorial. One per game scene.
class OffLineWatch : public engine::Behaviour {
public:
    void Update() override;
    void OnApplicationFocus(bool focus) override;

private:
    void Check();
    bool homeShown_ = false;
};

// Binds the shell's hooks for the offline dialog (whether the run HUD or the dialog is up,
// how to open it, the threshold of DatasInfo) and adds the OffLineWatch object. Call it
// once while the game scene is built, after the interface.
void BindOffLineIncome(engine::World& world);

}  // namespace game
