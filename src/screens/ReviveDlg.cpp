// SPDX-License-Identifier: MIT
#include "screens/ReviveDlg.h"

#include "ui/ScreenPanel.h"

namespace {

[[maybe_unused]] const bool registered = game::RegisterScreen<ReviveDlg>("ReviveDlg", Enums::DlgId::ReviveDlg);

}  // namespace

// Defined here so that naming the class links this file, and with it the registration above.
ReviveDlg::~ReviveDlg() = default;
