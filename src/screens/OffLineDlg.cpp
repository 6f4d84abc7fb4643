// SPDX-License-Identifier: MIT
#include "screens/OffLineDlg.h"

#include "ui/ScreenPanel.h"

namespace {

[[maybe_unused]] const bool registered = game::RegisterScreen<OffLineDlg>("OffLineDlg", Enums::DlgId::OffLineDlg);

}  // namespace

// Defined here so that naming the class links this file, and with it the registration above.
OffLineDlg::~OffLineDlg() = default;
