// SPDX-License-Identifier: MIT
#pragma once

#include <glm/glm.hpp>

#include "core/MonoSingleton.h"

// On the shaking camera object: a few frames of small, equal jolts on all three axes
// around the rest position when an enemy dies, then back to rest. Between shakes the rest
// position follows the object. One per game scene, reached through instance().
class CameraMove : public MonoSingleton<CameraMove> {
public:
    CameraMove() { _isDestory = true; }

    glm::vec3 _currentPosition{0.0f};
    float _shakeCD = 0.002f;
    int _shakeCount = -1;
    float _shakeTime = 0.0f;
    bool _isShake = false;

    // Starts a shake of a random number of steps n, num1 <= n < num2 (n - 2 jolts).
    void Init(int num1, int num2);
    void SetShake(bool _vibrations);
    void CameraVibrations(int _range, float _time);

    void Update() override;

    // Shakes started and the largest jolt so far, for the game's report.
    int shakes() const { return shakes_; }
    float largestJolt() const { return largestJolt_; }

private:
    int shakes_ = 0;
    float largestJolt_ = 0.0f;
};
