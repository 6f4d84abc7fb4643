// SPDX-License-Identifier: MIT
#include "screens/MainLayer.h"

#include "ui/ScreenPanel.h"

namespace {

[[maybe_unused]] const bool registered = game::RegisterScreen<MainLayer>("MainLayer", Enums::LayerId::MainLayer);

}  // namespace

// Defined here so that naming the class links this file, and with it the registration above.
MainLayer::~MainLayer() = default;
