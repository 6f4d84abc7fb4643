// SPDX-License-Identifier: MIT
#pragma once

#include "core/PoolUnitKind.h"
#include "core/Pool_UnitList.h"
#include "core/Pooled_BehaviorUnit.h"
#include "platform/scene/Object.h"

class Pool_Comp;

// The unit list of a Pool_Comp for one unit type: units are copies of the template (or
// empty objects named after the type), named "<name>_<n>" in order of creation, and are
// fully initialised before they are handed out.
class Pool_UnitList_Comp : public Pool_UnitList<Pooled_BehaviorUnit> {
public:
    Pool_UnitList_Comp(Pool_Comp* pool, game::PoolUnitKind<Pooled_BehaviorUnit> kind);

protected:
    Pooled_BehaviorUnit* createNewUnit() override;
    void OnUnitChangePool(Pooled_BehaviorUnit* unit) override;

    engine::Ref<Pool_Comp> m_pool;
    game::PoolUnitKind<Pooled_BehaviorUnit> m_kind;
};
