// SPDX-License-Identifier: MIT
#pragma once

// Settings of spikes: while `upDownBool` they rise and sink, holding `topStopTime` seconds
// up and `downStopTime` seconds down; otherwise they stay up. Plain data of a marker.
class ItemObs1 {
public:
    bool upDownBool = false;
    float speed = 1.0f;  // × 0.5 units per second
    float topStopTime = 0.0f;
    float downStopTime = 0.0f;
};
