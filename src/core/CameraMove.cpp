// SPDX-License-Identifier: MIT
#include "core/CameraMove.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

void CameraMove::Init(int num1, int num2) {
    _isShake = false;
    _currentPosition = transform().localPosition();
    _shakeCount = engine::Random::LookRange(num1, num2);
    _isShake = true;
    ++shakes_;
}

// Takes up whatever step count is left; before any Init that is -1, so the next Update ends the
// shake at rest.
void CameraMove::SetShake(bool /*_vibrations*/) { _isShake = true; }

void CameraMove::CameraVibrations(int _range, float _time) {
    engine::ShakePosition(transform(), _time, {0.2f, 0.2f, 0.0f}, _range, 90.0f, false, true);
}

void CameraMove::Update() {
    if (!_isShake) {
        _currentPosition = transform().localPosition();
        return;
    }
    const float now = engine::Time::time();
    if (_shakeCount <= 0) {
        // A shake asked for with fewer than two steps has nothing to play; end it at rest.
        _isShake = false;
        transform().SetLocalPosition(_currentPosition);
        return;
    }
    // While the clock stands still the difference stays 0, so no step is used up.
    if (now - _shakeTime <= _shakeCD) return;
    // With a count of 4 the steps leave 3, 2 and 1: two jolts, then the rest position.
    _shakeCount -= 1;
    const float r = engine::Random::LookRange(-0.04f, 0.02f);
    float offset = r;
    if (_shakeCount == 1) {
        _isShake = false;
        offset = 0.0f;
    }
    _shakeTime = now;
    largestJolt_ = std::max(largestJolt_, std::abs(offset));
    // Added to the rest position, not to the current one, so jolts don't build up into a drift.
    transform().SetLocalPosition(_currentPosition + glm::vec3(offset));
}
