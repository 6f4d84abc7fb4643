// SPDX-License-Identifier: MIT
#pragma once

#include "core/Pool_Type.h"

// The pool state of one unit, made with the unit.
struct Pool_UnitState {
    Pool_Type InPool = Pool_Type::Idle;
};
