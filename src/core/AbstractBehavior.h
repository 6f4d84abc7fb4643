// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Behaviour.h"

// The root of the game's own component bases: the three frame hooks it is driven by are
// the creation step (Awake), the first-run step (Start) and the per-frame step (Update),
// all empty here.
class AbstractBehavior : public engine::Behaviour {
public:
    void Awake() override {}
    void Start() override {}
    void Update() override {}
};
