// SPDX-License-Identifier: MIT
#pragma once

#include "core/AbstractBehavior.h"
#include "core/InitState.h"

namespace engine {
class Transform;
}

// A component with two initialisation phases and a per-frame step for derived classes.
// OnInitFirst runs on creation, OnInitSecond on the first run, each at most once and
// whichever of creation, first run or an explicit DoInit (pools) comes first. OnUpdate
// runs every frame once both phases are done. Lives as long as its object.
// Derived classes that override Awake, Start or Update call the base version.
class BaseBehavior : public AbstractBehavior {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    // Runs the phases still missing up to `targetState`.
    void DoInit(InitState targetState);
    InitState initState() const { return m_initState; }

protected:
    virtual void OnInitFirst() {}
    virtual void OnInitSecond() {}
    virtual void OnUpdate() {}

    InitState m_initState = InitState::NothingInited;
    engine::Transform* m_transform = nullptr;  // the own object's transform, cached on creation
};
