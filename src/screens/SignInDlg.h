// SPDX-License-Identifier: MIT
#pragma once

#include "ui/BaseDlg.h"

// The daily sign-in calendar.
// For now it shows a titled panel; UIManager shows and hides it by its class. Created
// once with the interface and lives as long as the game scene.
class SignInDlg : public BaseDlg {
public:
    ~SignInDlg() override;
};
