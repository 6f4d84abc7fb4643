// SPDX-License-Identifier: MIT
#include "screens/StopDlg.h"

#include "ui/ScreenPanel.h"

namespace {

[[maybe_unused]] const bool registered = game::RegisterScreen<StopDlg>("StopDlg", Enums::DlgId::StopDlg);

}  // namespace

// Defined here so that naming the class links this file, and with it the registration above.
StopDlg::~StopDlg() = default;
