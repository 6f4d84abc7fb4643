// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

// Easing curves of tweens. The curves come from tweeny; Evaluate maps a tween's progress
// in [0, 1] to its eased progress (which may leave [0, 1] for back and elastic curves).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
};

// The curve a tween takes when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress; exactly 0 at t <= 0 and exactly 1 at t >= 1 for every curve, so a
// tween always starts and ends on its end values.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
