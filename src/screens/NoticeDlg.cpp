// SPDX-License-Identifier: MIT
#include "screens/NoticeDlg.h"

#include "ui/ScreenPanel.h"

namespace {

[[maybe_unused]] const bool registered = game::RegisterScreen<NoticeDlg>("NoticeDlg", Enums::DlgId::NoticeDlg);

}  // namespace

// Defined here so that naming the class links this file, and with it the registration above.
NoticeDlg::~NoticeDlg() = default;
