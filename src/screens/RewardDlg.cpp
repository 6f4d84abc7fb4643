// SPDX-License-Identifier: MIT
#include "screens/RewardDlg.h"

#include "ui/ScreenPanel.h"

namespace {

[[maybe_unused]] const bool registered = game::RegisterScreen<RewardDlg>("RewardDlg", Enums::DlgId::RewardDlg);

}  // namespace

// Defined here so that naming the class links this file, and with it the registration above.
RewardDlg::~RewardDlg() = default;
