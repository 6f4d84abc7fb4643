// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenTargets.h"
#include "platform/tween/ValueTween.h"

namespace engine {

// Builders of the tweens the game uses. Each returns a started Tween (it moves from the next
// frame step); tweens of a transform or a widget die with its object.

// How an Euler rotation tween turns.
enum class RotateMode {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // the Euler angles themselves move, so 720 turns twice
};

// Whether a look-at tween turns freely or only about the vertical axis.
enum class AxisConstraint { None, Y };

Tween MoveTo(Transform& transform, const glm::vec3& end, float duration);
Tween LocalMoveTo(Transform& transform, const glm::vec3& end, float duration);
// Euler degrees, world or local.
Tween RotateTo(Transform& transform, const glm::vec3& endDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotateTo(Transform& transform, const glm::vec3& endDegrees, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween RotateQuaternionTo(Transform& transform, const glm::quat& end, float duration);
Tween LocalRotateQuaternionTo(Transform& transform, const glm::quat& end, float duration);
// Turns the object's forward (+z) to face `point`, as seen when the tween starts.
Tween LookAtTween(Transform& transform, const glm::vec3& point, float duration,
                  AxisConstraint constraint = AxisConstraint::None, const glm::vec3& up = glm::vec3(0, 1, 0));
Tween ScaleTo(Transform& transform, const glm::vec3& end, float duration);
Tween ScaleTo(Transform& transform, float end, float duration);
// Shakes the local position around where it was and returns it there. `vibrato` is the
// number of moves per second, `randomness` (0 to 180 degrees) how far each move may turn
// away from going straight back; with `fadeOut` the moves shrink to nothing. Draws from the
// game's one random generator. Linear by default.
Tween ShakePosition(Transform& transform, float duration, const glm::vec3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

// A float from `from` to `to`, handed to `onStep` after every step (the current world's).
Tween FloatTo(float from, float to, float duration, std::function<void(float)> onStep);

// Any value through a getter and a setter (float, vec2, vec3, vec4, quat), in the current
// world. Tie it to an object with SetTarget when the setter reaches into one.
template <class T>
Tween ValueTo(std::function<T()> getter, std::function<void(const T&)> setter, const T& end, float duration) {
    return TweenManager::Current().Add(
        std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
}

// Widgets
Tween FadeTo(AlphaTarget& target, float alpha, float duration);
// The alpha of a colour.
Tween FadeTo(ColorTarget& target, float alpha, float duration);
Tween ColorTo(ColorTarget& target, const glm::vec4& color, float duration);
Tween FillTo(FillTarget& target, float amount, float duration);

}  // namespace engine
