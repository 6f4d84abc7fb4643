// SPDX-License-Identifier: MIT
#pragma once

#include "ui/BaseDlg.h"

// A short tip over the screen; reads the text to show from the key "_text".
// For now it shows a titled panel; UIManager shows and hides it by its class. Created
// once with the interface and lives as long as the game scene.
class TipDlg : public BaseDlg {
public:
    ~TipDlg() override;
};
