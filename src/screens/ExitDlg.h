// SPDX-License-Identifier: MIT
#pragma once

#include "ui/BaseDlg.h"

// The dialog that asks whether to leave the game.
// For now it shows a titled panel; UIManager shows and hides it by its class. Created
// once with the interface and lives as long as the game scene.
class ExitDlg : public BaseDlg {
public:
    ~ExitDlg() override;
};
