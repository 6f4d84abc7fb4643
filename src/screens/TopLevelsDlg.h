// SPDX-License-Identifier: MIT
#pragma once

#include "ui/BaseDlg.h"

// The scene and level selection: scene cards and the strip of level markers.
// For now it shows a titled panel; UIManager shows and hides it by its class. Created
// once with the interface and lives as long as the game scene.
class TopLevelsDlg : public BaseDlg {
public:
    ~TopLevelsDlg() override;
};
