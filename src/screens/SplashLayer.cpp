// SPDX-License-Identifier: MIT
#include "screens/SplashLayer.h"

#include "ui/ScreenPanel.h"

namespace {

[[maybe_unused]] const bool registered = game::RegisterScreen<SplashLayer>("SplashLayer", Enums::LayerId::SplashLayer);

}  // namespace

// Defined here so that naming the class links this file, and with it the registration above.
SplashLayer::~SplashLayer() = default;
