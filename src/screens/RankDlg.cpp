// SPDX-License-Identifier: MIT
#include "screens/RankDlg.h"

#include "ui/ScreenPanel.h"

namespace {

[[maybe_unused]] const bool registered = game::RegisterScreen<RankDlg>("RankDlg", Enums::DlgId::RankDlg);

}  // namespace

// Defined here so that naming the class links this file, and with it the registration above.
RankDlg::~RankDlg() = default;
