// SPDX-License-Identifier: MIT
#pragma once

#include "ui/BaseDlg.h"

// The offer to revive once after a lost run.
// For now it shows a titled panel; UIManager shows and hides it by its class. Created
// once with the interface and lives as long as the game scene.
class ReviveDlg : public BaseDlg {
public:
    ~ReviveDlg() override;
};
