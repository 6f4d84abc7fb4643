// SPDX-License-Identifier: MIT
#include "screens/UpLvDlg.h"

#include "ui/ScreenPanel.h"

namespace {

[[maybe_unused]] const bool registered = game::RegisterScreen<UpLvDlg>("UpLvDlg", Enums::DlgId::UpLvDlg);

}  // namespace

// Defined here so that naming the class links this file, and with it the registration above.
UpLvDlg::~UpLvDlg() = default;
