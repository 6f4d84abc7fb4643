// SPDX-License-Identifier: MIT
#include "core/Pool_UnitList_Comp.h"

#include <string>

#include "core/Pool_Comp.h"
#include "platform/scene/GameObject.h"

// Fills in what the generic list leaves open: how a unit is made, and what follows when it changes
// between idle and in use, which is handed on to the pool.
Pool_UnitList_Comp::Pool_UnitList_Comp(Pool_Comp* pool, game::PoolUnitKind<Pooled_BehaviorUnit> kind)
    : m_pool(pool), m_kind(std::move(kind)) {}

Pooled_BehaviorUnit* Pool_UnitList_Comp::createNewUnit() {
    // Made straight under "work", where takeUnit puts it anyway.
    engine::Transform* parent = m_pool ? m_pool->work() : nullptr;
    engine::GameObject& object =
        m_template ? m_template->Instantiate(parent) : engine::GameObject::Create(m_kind.typeName, parent);
    // takeUnit raises m_createdNum only after this returns, so the first unit ends in "_0" and the
    // next in "_1".
    object.SetName(object.name() + "_" + std::to_string(m_createdNum));
    Pooled_BehaviorUnit* unit = m_kind.getOrAdd(object);
    unit->DoInit(InitState::SecondInited);
    return unit;
}

void Pool_UnitList_Comp::OnUnitChangePool(Pooled_BehaviorUnit* unit) {
    if (Pool_Comp* pool = m_pool.Get()) pool->OnUnitChangePool(unit);
}
