// SPDX-License-Identifier: MIT
#pragma once

// Settings of a turn plate: while `direction` it sinks, turns and rises again, by +90°
// steps (`sequence`) or to a random heading; otherwise it keeps its placed heading.
// Plain data of a marker.
class ItemObs2 {
public:
    bool direction = false;
    float topStopTime = 0.0f;
    float downStopTime = 0.0f;
    float speed = 1.0f;  // × 0.5 units per second
    bool sequence = true;
};
