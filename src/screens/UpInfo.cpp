// SPDX-License-Identifier: MIT
#include "screens/UpInfo.h"

#include <cmath>
#include <limits>

namespace {

// Truncation toward zero that keeps a huge level from overflowing the int.
int Trunc(float value) {
    constexpr float kMax = static_cast<float>(std::numeric_limits<int>::max() / 2);
    if (!std::isfinite(value)) return 0;
    if (value > kMax) return static_cast<int>(kMax);
    if (value < -kMax) return static_cast<int>(-kMax);
    return static_cast<int>(value);
}

}  // namespace

int UpInfo::Cost(float basicUp, int lv) { return Trunc((basicUp * static_cast<float>(lv) + 1.0f) * 100.0f); }

int UpInfo::Value(float add, int basic, int lv) {
    return Trunc((add * static_cast<float>(lv) + 1.0f) * static_cast<float>(basic));
}

int UpInfo::Gain(float add, int basic, int lv) {
    const int now = Value(add, basic, lv);
    return Trunc((add * static_cast<float>(lv + 1) + 1.0f) * static_cast<float>(basic) - static_cast<float>(now));
}
