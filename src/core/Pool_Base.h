// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <typeindex>

#include "core/BaseBehavior.h"
#include "core/PoolUnitKind.h"

// A pool: one unit list per unit type, made on the first request for that type.
// T is the unit base type, UnitList the list kind. Lives as long as its object.
template <class T, class UnitList>
class Pool_Base : public BaseBehavior {
public:
    template <class UT>
    UnitList& getList() {
        const std::type_index key(typeid(UT));
        auto it = m_poolTale.find(key);
        if (it == m_poolTale.end())
            it = m_poolTale.emplace(key, createNewUnitList(game::PoolUnitKind<T>::template Of<UT>())).first;
        return *it->second;
    }

    // A unit of type UT from its list; null if the unit is of another type.
    template <class UT>
    UT* takeUnit() {
        return dynamic_cast<UT*>(getList<UT>().takeUnit());
    }

protected:
    virtual std::shared_ptr<UnitList> createNewUnitList(game::PoolUnitKind<T> kind) = 0;

    std::map<std::type_index, std::shared_ptr<UnitList>> m_poolTale;
};
