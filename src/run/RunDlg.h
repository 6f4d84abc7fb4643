// SPDX-License-Identifier: MIT
#pragma once

#include "ui/BaseDlg.h"

// The dialog of a live run: the limit counter, kills and combos over the board.
// For now it shows a titled panel; UIManager shows and hides it by its class. Created
// once with the interface and lives as long as the game scene.
class RunDlg : public BaseDlg {
public:
    ~RunDlg() override;
};
