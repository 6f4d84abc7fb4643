// SPDX-License-Identifier: MIT
#pragma once

#include "ui/BaseLayer.h"

// The home layer: the hero preview, the upgrades of attack, health and offline income, and the start of a run.
// For now it shows a titled panel; UIManager shows and hides it by its class. Created
// once with the interface and lives as long as the game scene.
class MainLayer : public BaseLayer {
public:
    ~MainLayer() override;
};
