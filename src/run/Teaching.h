// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/time/Routine.h"
#include "ui/UIManager.h"

namespace game {

// The tutorial's start: the UI manager hands over to it instead of showing the home layer
// while the save's tutorial stage is below 4. It readies the level controller and the hero
// for tutorial level `teaching`, opens the run HUD with its tutorial panel and, a second
// later, moves the camera into the run, which ends in RunDlg::StartGame. Later tutorial
// levels start from the level controller; the last one hands over to the result dialog.

// What the UI manager begins: the routine below, started on the manager. One per game
// scene, on an object of its own; it unbinds itself when it goes.
class Teaching : public engine::Behaviour, public TutorialStart {
public:
    void BeginTutorial(UIManager& ui) override;

protected:
    void OnDestroy() override;
};

// Hands `ui` a Teaching object and sets the tutorial panel's autoplay. Call once the
// interface is built.
void BindTeaching(UIManager& ui, bool autoplay = false);

// The tutorial start routine, for the UI manager to run.
engine::Routine TeachingRoutine(UIManager& ui);

}  // namespace game
