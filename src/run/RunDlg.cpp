// SPDX-License-Identifier: MIT
#include "run/RunDlg.h"

#include "ui/ScreenPanel.h"

namespace {

[[maybe_unused]] const bool registered = game::RegisterScreen<RunDlg>("RunDlg", Enums::DlgId::RunDlg);

}  // namespace

// Defined here so that naming the class links this file, and with it the registration above.
RunDlg::~RunDlg() = default;
