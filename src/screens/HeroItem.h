// SPDX-License-Identifier: MIT
#pragma once

#include "screens/UnlockItem.h"

// One hero of the home screen's hero tab (see UnlockItem). Lives in the home layer's list.
class HeroItem : public game::UnlockItem {
public:
    Kind kind() const override { return Kind::Hero; }
};
