// SPDX-License-Identifier: MIT
#include "screens/ResultDlg.h"

#include "ui/ScreenPanel.h"

namespace {

[[maybe_unused]] const bool registered = game::RegisterScreen<ResultDlg>("ResultDlg", Enums::DlgId::ResultDlg);

}  // namespace

// Defined here so that naming the class links this file, and with it the registration above.
ResultDlg::~ResultDlg() = default;
