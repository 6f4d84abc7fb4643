// SPDX-License-Identifier: MIT
#include "screens/TopLevelsDlg.h"

#include "ui/ScreenPanel.h"

namespace {

[[maybe_unused]] const bool registered = game::RegisterScreen<TopLevelsDlg>("TopLevelsDlg", Enums::DlgId::TopLevelsDlg);

}  // namespace

// Defined here so that naming the class links this file, and with it the registration above.
TopLevelsDlg::~TopLevelsDlg() = default;
