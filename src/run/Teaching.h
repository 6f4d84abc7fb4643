// SPDX-License-Identifier: MIT
#pragma once

#include "platform/time/Routine.h"

class UIManager;

namespace game {

// The tutorial's start: the UI manager hands over to it instead of showing the home layer
// while the save's tutorial stage is below 4. It readies the level controller and the hero
// for tutorial level `teaching`, opens the run HUD with its tutorial panel and, a second
// later, moves the camera into the run, which ends in RunDlg::StartGame. Later tutorial
// levels start from the level controller; the last one hands over to the result dialog.

// Binds UIManager::Teaching to the routine below (started on the UI manager) and sets
// the tutorial panel's autoplay. Call after the interface is built, since the interface
// binds a stand-in of its own.
void BindTeaching(bool autoplay = false);

// The tutorial start routine, for the UI manager to run.
engine::Routine TeachingRoutine(UIManager& ui);

}  // namespace game
