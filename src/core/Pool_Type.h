// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Where a pooled unit is: waiting in its pool, or in use.
enum class Pool_Type : std::int32_t { Idle = 0, Work = 1 };
