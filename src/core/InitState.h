// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// How far a BaseBehavior has come through its two initialisation phases; never goes back.
enum class InitState : std::int32_t { NothingInited = 0, FirstInited = 1, SecondInited = 2 };
