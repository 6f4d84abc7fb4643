// SPDX-License-Identifier: MIT
#pragma once

#include "ui/BaseDlg.h"

// The gallery of heroes, weapons and trail effects.
// For now it shows a titled panel; UIManager shows and hides it by its class. Created
// once with the interface and lives as long as the game scene.
class SkinDlg : public BaseDlg {};
