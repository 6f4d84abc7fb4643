// SPDX-License-Identifier: MIT
#include "screens/AddMoneyDlg.h"

#include "ui/ScreenPanel.h"

namespace {

[[maybe_unused]] const bool registered = game::RegisterScreen<AddMoneyDlg>("AddMoneyDlg", Enums::DlgId::AddMoneyDlg);

}  // namespace

// Defined here so that naming the class links this file, and with it the registration above.
AddMoneyDlg::~AddMoneyDlg() = default;
