// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "core/Pool_UnitState.h"

namespace game {

// The base of every unit list, so that a unit can keep a link to the list that made it
// without knowing its unit type. Lists are shared so units can hold them weakly.
class Pool_UnitListBase : public std::enable_shared_from_this<Pool_UnitListBase> {
public:
    virtual ~Pool_UnitListBase() = default;
};

}  // namespace game

// What a pool holds: a unit knows its state and the list that made it, and can hand
// itself back.
class Pool_Unit {
public:
    virtual ~Pool_Unit() = default;
    virtual Pool_UnitState& state() = 0;
    virtual void setParentList(const std::shared_ptr<game::Pool_UnitListBase>& parentList) = 0;
    virtual void restore() = 0;
};
