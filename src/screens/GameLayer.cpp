// SPDX-License-Identifier: MIT
#include "screens/GameLayer.h"

#include "ui/ScreenPanel.h"

namespace {

[[maybe_unused]] const bool registered = game::RegisterScreen<GameLayer>("GameLayer", Enums::LayerId::GameLayer);

}  // namespace

// Defined here so that naming the class links this file, and with it the registration above.
GameLayer::~GameLayer() = default;
