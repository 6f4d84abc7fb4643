// SPDX-License-Identifier: MIT
#pragma once

#include "screens/UnlockItem.h"

// One trail effect of the home screen's effect tab (see UnlockItem). Lives in the home
// layer's list.
class EffectItem : public game::UnlockItem {
public:
    Kind kind() const override { return Kind::Effect; }
};
