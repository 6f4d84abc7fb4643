// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

// Moves a top widget below the screen's unsafe top strip (a notch) when the screen has one.
// Runs once, when the scene first runs it; lives with its widget.
class AdapterSafeArea : public engine::Behaviour {
public:
    float top = 0.0f;
    float downNum = 40.0f;
    std::string hasNotchAt = "0";

    void Start() override;
};
