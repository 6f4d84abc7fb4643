// SPDX-License-Identifier: MIT
#pragma once

#include "ui/BaseDlg.h"

// The result of a run: its reward bar and the ways on (next level, retry, home).
// For now it shows a titled panel; UIManager shows and hides it by its class. Created
// once with the interface and lives as long as the game scene.
class ResultDlg : public BaseDlg {
public:
    ~ResultDlg() override;
};
