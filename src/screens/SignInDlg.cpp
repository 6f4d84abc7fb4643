// SPDX-License-Identifier: MIT
#include "screens/SignInDlg.h"

#include "ui/ScreenPanel.h"

namespace {

[[maybe_unused]] const bool registered = game::RegisterScreen<SignInDlg>("SignInDlg", Enums::DlgId::SignInDlg);

}  // namespace

// Defined here so that naming the class links this file, and with it the registration above.
SignInDlg::~SignInDlg() = default;
