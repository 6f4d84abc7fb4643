// SPDX-License-Identifier: MIT
#pragma once

#include "core/App.h"
#include "platform/scene/Behaviour.h"

namespace engine {
class World;
}

namespace game {

// The banked seconds that earn the income: DatasInfo's offLineTimeReward, 600 without one.
double OffLineThreshold();

// Runs the shell's offline check (App::CheckTime) after each absence: when the home layer
// first comes into view after the start (the time since the last quit) and whenever the
// game regains focus (the time since focus was lost). Time spent playing is never banked.
// A dialog held back by a run opens the next time the home layer shows. So the income
// appears at the home screen, never during a run or the tutorial. It also answers the
// shell's questions about the dialog (App::offLineScreens). One per game scene.
class OffLineWatch : public engine::Behaviour, public OffLineIncomeScreens {
public:
    void Update() override;
    void OnApplicationFocus(bool focus) override;

    // The earnings open over the home screen only: a run, the tutorial or a level started
    // from the command line keep the banked time until home shows.
    bool RunDlgActive() const override;
    bool OffLineDlgActive() const override;
    void ShowOffLineDlg() override;
    double OffLineTimeReward() const override { return OffLineThreshold(); }

protected:
    void OnDestroy() override;

private:
    bool homeShown_ = false;
    bool checkedSinceStart_ = false;
};

// Adds the OffLineWatch object and hands it to `app`. Call it once while the game scene is
// built, after the interface.
void BindOffLineIncome(engine::World& world, App& app);

}  // namespace game
