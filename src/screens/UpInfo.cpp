// SPDX-License-Identifier: MIT
#include "screens/UpInfo.h"

#include "config/DatasInfo.h"

// Works out upgrade prices and values from the level alone, keeping no state.
int UpInfo::Cost(float basicUp, int lv) {
    return DatasInfo::TruncUpgrade((basicUp * static_cast<float>(lv) + 1.0f) * 100.0f);
}

int UpInfo::Value(float add, int basic, int lv) { return DatasInfo::UpgradeValue(add, basic, lv); }

// Subtracts the truncated current value: add 0.25, basic 10, level 1 gives 15 - 12 = 3.
int UpInfo::Gain(float add, int basic, int lv) {
    const int now = Value(add, basic, lv);
    return DatasInfo::TruncUpgrade((add * static_cast<float>(lv + 1) + 1.0f) * static_cast<float>(basic) -
                                   static_cast<float>(now));
}
