// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

// Build-wide constants.
struct Macros {
    static constexpr std::string_view version = "";
};
