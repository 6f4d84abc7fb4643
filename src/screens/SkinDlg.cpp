// SPDX-License-Identifier: MIT
#include "screens/SkinDlg.h"

#include "ui/ScreenPanel.h"

namespace {

[[maybe_unused]] const bool registered = game::RegisterScreen<SkinDlg>("SkinDlg", Enums::DlgId::SkinDlg);

}  // namespace

// Defined here so that naming the class links this file, and with it the registration above.
SkinDlg::~SkinDlg() = default;
