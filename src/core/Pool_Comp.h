// SPDX-License-Identifier: MIT
#pragma once

#include "core/Pool_Base.h"
#include "core/Pool_UnitList_Comp.h"
#include "core/Pooled_BehaviorUnit.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

// The pool kind the game uses: units in use sit under the child "work", idle units under
// the inactive child "idle" (hidden, and out of the frame). Made through Singletons as
// "Pool_" + the template's name, so the nodes exist as soon as the pool does.
class Pool_Comp : public Pool_Base<Pooled_BehaviorUnit, Pool_UnitList_Comp> {
public:
    // Moves the unit's object under "work" or "idle" to match its state.
    void OnUnitChangePool(Pooled_BehaviorUnit* unit);

    engine::Transform* work() const { return m_work.Get(); }
    engine::Transform* idle() const { return m_idle.Get(); }

protected:
    void OnInitFirst() override;
    std::shared_ptr<Pool_UnitList_Comp> createNewUnitList(game::PoolUnitKind<Pooled_BehaviorUnit> kind) override;

    engine::Ref<engine::Transform> m_work;
    engine::Ref<engine::Transform> m_idle;
};
