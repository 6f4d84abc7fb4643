// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/Pool_Unit.h"
#include "platform/scene/Object.h"
#include "platform/scene/Prefab.h"

// The units of one unit type within a pool, made from one template. Idle units are taken
// first-in first-out; units are never destroyed by the list. Owned by its pool.
// T is a pooled component (a Pool_Unit that is also a scene Object).
template <class T>
class Pool_UnitList : public game::Pool_UnitListBase {
public:
    // The model new units are made from; set after getList and before the first takeUnit.
    void setTemplate(engine::Prefab prefab) { m_template = std::move(prefab); }
    const std::optional<engine::Prefab>& getTemplate() const { return m_template; }

    // An idle unit (the one idle longest), or a new one; it is in use when returned.
    virtual T* takeUnit() {
        T* unit = nullptr;
        while (!unit && m_idleHead < m_idleList.size()) {  // skip units something else destroyed
            unit = m_idleList[m_idleHead].Get();
            m_idleList[m_idleHead++] = nullptr;
        }
        if (m_idleHead == m_idleList.size()) {
            m_idleList.clear();
            m_idleHead = 0;
        }
        if (!unit) {
            unit = createNewUnit();
            if (!unit) return nullptr;
            unit->setParentList(shared_from_this());
            ++m_createdNum;
        }
        m_workList.emplace_back(unit);
        unit->state().InPool = Pool_Type::Work;
        OnUnitChangePool(unit);
        return unit;
    }

    // Hands a unit in use back; a unit that is already idle is left alone.
    virtual void restoreUnit(T* unit) {
        if (!unit || unit->state().InPool != Pool_Type::Work) return;
        std::erase_if(m_workList, [unit](const engine::Ref<T>& r) { return !r || r.Get() == unit; });
        // Taken units leave a gap at the front; close it before growing the storage.
        if (m_idleHead > 0 && m_idleList.size() == m_idleList.capacity()) {
            m_idleList.erase(m_idleList.begin(), m_idleList.begin() + static_cast<std::ptrdiff_t>(m_idleHead));
            m_idleHead = 0;
        }
        m_idleList.emplace_back(unit);
        unit->state().InPool = Pool_Type::Idle;
        OnUnitChangePool(unit);
    }

    int createdNum() const { return m_createdNum; }
    size_t idleCount() const { return m_idleList.size() - m_idleHead; }
    size_t workCount() const { return m_workList.size(); }

protected:
    virtual void OnUnitChangePool(T* /*unit*/) {}
    virtual T* createNewUnit() = 0;

    std::optional<engine::Prefab> m_template;
    // Idle units, the longest idle first from m_idleHead on: a queue in one vector, which
    // unlike a deque stops allocating once it has grown to the pool's size.
    std::vector<engine::Ref<T>> m_idleList;
    size_t m_idleHead = 0;
    std::vector<engine::Ref<T>> m_workList;
    int m_createdNum = 0;
};
