// SPDX-License-Identifier: MIT
#include "core/Pooled_BehaviorUnit.h"

// Links a unit weakly to its list, so restore() does nothing once the list is gone.
void Pooled_BehaviorUnit::setParentList(const std::shared_ptr<game::Pool_UnitListBase>& parentList) {
    m_parentList = std::dynamic_pointer_cast<Pool_UnitList<Pooled_BehaviorUnit>>(parentList);
}

void Pooled_BehaviorUnit::restore() {
    if (auto list = m_parentList.lock()) list->restoreUnit(this);
}
