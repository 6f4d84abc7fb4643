// SPDX-License-Identifier: MIT
#include "screens/ExitDlg.h"

#include "ui/ScreenPanel.h"

namespace {

[[maybe_unused]] const bool registered = game::RegisterScreen<ExitDlg>("ExitDlg", Enums::DlgId::ExitDlg);

}  // namespace

// Defined here so that naming the class links this file, and with it the registration above.
ExitDlg::~ExitDlg() = default;
