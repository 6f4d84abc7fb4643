// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "core/Pooled_BehaviorUnit.h"

// One interface item handed out by UIPool (level markers, list entries); it remembers the
// template it was made from. Lives in its pool, reused after RestoreAll.
class UIPoolItem : public Pooled_BehaviorUnit {
public:
    std::int32_t index = 0;

    void Init(std::int32_t _index) { index = _index; }
};
