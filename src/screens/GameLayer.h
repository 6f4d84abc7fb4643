// SPDX-License-Identifier: MIT
#pragma once

#include "ui/BaseLayer.h"

// The layer under a run, behind the run dialog.
// For now it shows a titled panel; UIManager shows and hides it by its class. Created
// once with the interface and lives as long as the game scene.
class GameLayer : public BaseLayer {};
