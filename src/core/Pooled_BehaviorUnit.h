// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "core/BaseBehavior.h"
#include "core/Pool_Unit.h"
#include "core/Pool_UnitList.h"

// The base of every pooled component (enemies, bullets, props, floating numbers). It
// belongs to the unit list that made it for its whole life; restore() hands it back.
class Pooled_BehaviorUnit : public BaseBehavior, public Pool_Unit {
public:
    Pool_UnitState& state() override { return m_unitState; }
    // Keeps the list when it is a list of pooled components, else forgets any list.
    void setParentList(const std::shared_ptr<game::Pool_UnitListBase>& parentList) override;
    // Back to the pool; does nothing for a unit no pool made.
    void restore() override;

protected:
    Pool_UnitState m_unitState;
    std::weak_ptr<Pool_UnitList<Pooled_BehaviorUnit>> m_parentList;
};
