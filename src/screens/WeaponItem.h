// SPDX-License-Identifier: MIT
#pragma once

#include "screens/UnlockItem.h"

// One weapon of the home screen's weapon tab (see UnlockItem). Lives in the home layer's list.
class WeaponItem : public game::UnlockItem {
public:
    Kind kind() const override { return Kind::Weapon; }
};
