// SPDX-License-Identifier: MIT
#pragma once

#include "core/Singleton.h"

// Scratch values of one program run that are never stored.
class DynamicData : public Singleton<DynamicData> {
public:
    int nowScore = 0;
};
