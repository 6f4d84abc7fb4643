// SPDX-License-Identifier: MIT
#pragma once

#include "ui/BaseDlg.h"

// The dialog that shows a reward just received.
// For now it shows a titled panel; UIManager shows and hides it by its class. Created
// once with the interface and lives as long as the game scene.
class RewardDlg : public BaseDlg {};
