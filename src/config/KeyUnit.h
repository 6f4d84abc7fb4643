// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "config/ValueUnit.h"

// One row of the language table: a key and its texts, one per language column that is
// filled. Plain data, owned by LanguageConfig.
class KeyUnit {
public:
    std::string Key;
    std::vector<ValueUnit> values;
};
