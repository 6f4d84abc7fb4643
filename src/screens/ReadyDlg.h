// SPDX-License-Identifier: MIT
#pragma once

#include "ui/BaseDlg.h"

// The ready panel that holds a run for a few seconds before it starts.
// For now it shows a titled panel; UIManager shows and hides it by its class. Created
// once with the interface and lives as long as the game scene.
class ReadyDlg : public BaseDlg {
public:
    ~ReadyDlg() override;
};
