// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "config/SystemLanguage.h"

// One text of a key in one language. Plain data, owned by its KeyUnit.
class ValueUnit {
public:
    game::SystemLanguage language = game::SystemLanguage::Chinese;
    std::string value;
};
