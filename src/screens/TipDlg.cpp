// SPDX-License-Identifier: MIT
#include "screens/TipDlg.h"

#include "ui/ScreenPanel.h"

namespace {

[[maybe_unused]] const bool registered = game::RegisterScreen<TipDlg>("TipDlg", Enums::DlgId::TipDlg);

}  // namespace

// Defined here so that naming the class links this file, and with it the registration above.
TipDlg::~TipDlg() = default;
