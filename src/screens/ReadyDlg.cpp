// SPDX-License-Identifier: MIT
#include "screens/ReadyDlg.h"

#include "ui/ScreenPanel.h"

namespace {

[[maybe_unused]] const bool registered = game::RegisterScreen<ReadyDlg>("ReadyDlg", Enums::DlgId::ReadyDlg);

}  // namespace

// Defined here so that naming the class links this file, and with it the registration above.
ReadyDlg::~ReadyDlg() = default;
