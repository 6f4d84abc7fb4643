// SPDX-License-Identifier: MIT
#include "core/Pool_Comp.h"

#include "core/CompUtil.h"
#include "platform/scene/GameObject.h"

// Makes the two parent nodes once, keeping them on a repeated call, and later moves each unit
// under the node its state names, so the list must set InPool before it reports a change.
void Pool_Comp::OnInitFirst() {
    if (!m_work) m_work = &CompUtil::Create(&transform(), "work");
    if (!m_idle) {
        m_idle = &CompUtil::Create(&transform(), "idle");
        m_idle->gameObject().SetActive(false);
    }
}

std::shared_ptr<Pool_UnitList_Comp> Pool_Comp::createNewUnitList(game::PoolUnitKind<Pooled_BehaviorUnit> kind) {
    return std::make_shared<Pool_UnitList_Comp>(this, std::move(kind));
}

void Pool_Comp::OnUnitChangePool(Pooled_BehaviorUnit* unit) {
    if (!unit) return;
    engine::Transform* node = unit->state().InPool == Pool_Type::Work ? m_work.Get() : m_idle.Get();
    if (node) unit->transform().SetParent(node);
}
