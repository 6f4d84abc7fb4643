// SPDX-License-Identifier: MIT
#include "core/BaseBehavior.h"

#include "platform/scene/GameObject.h"

void BaseBehavior::Awake() {
    m_transform = &transform();
    DoInit(InitState::FirstInited);
}

void BaseBehavior::Start() { DoInit(InitState::SecondInited); }

void BaseBehavior::Update() {
    if (m_initState == InitState::SecondInited) OnUpdate();
}

void BaseBehavior::DoInit(InitState targetState) {
    // A pool may initialise a unit whose object is not active yet, before Awake.
    if (!m_transform) m_transform = &transform();
    if (m_initState == InitState::NothingInited && targetState > m_initState) {
        OnInitFirst();
        m_initState = InitState::FirstInited;
    }
    if (m_initState == InitState::FirstInited && targetState > m_initState) {
        OnInitSecond();
        m_initState = InitState::SecondInited;
    }
}
