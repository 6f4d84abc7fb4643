// SPDX-License-Identifier: MIT
#pragma once

#include "ui/BaseLayer.h"

// The splash layer of the start: consent to the user agreement, sign-in and the start button.
// For now it shows a titled panel; UIManager shows and hides it by its class. Created
// once with the interface and lives as long as the game scene.
class SplashLayer : public BaseLayer {};
