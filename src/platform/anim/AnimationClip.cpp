// SPDX-License-Identifier: MIT
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

// Samples a keyframe curve: times outside the keys hold the first or last value, times between are
// blended from the two surrounding keys. Keys at 1 s (10) and 3 s (20) sampled at 1.5 s give u =
// 0.25, so Linear returns 12.5.
glm::vec3 AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return glm::vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above guarantee a key on both sides here. Inside the curve, of several keys at
    // exactly `time` the last one counts.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
    const size_t i1 = static_cast<size_t>(next - keys.begin());
    const size_t i0 = i1 - 1;
    const AnimationKey& a = keys[i0];
    const AnimationKey& b = keys[i1];
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float u = (time - a.time) / span;
    switch (interpolation) {
        case CurveInterpolation::Constant: return a.value;
        case CurveInterpolation::Linear: return a.value + (b.value - a.value) * u;
        case CurveInterpolation::Smooth: {
            // Cubic Hermite; a key's tangent follows its neighbours, the end keys are flat.
            auto tangent = [&](size_t i) {
                if (i == 0 || i + 1 >= keys.size()) return glm::vec3(0.0f);
                const float dt = keys[i + 1].time - keys[i - 1].time;
                return dt > 0.0f ? (keys[i + 1].value - keys[i - 1].value) / dt : glm::vec3(0.0f);
            };
            // Tangents are per second; times `span` they fit u, which runs from 0 to 1.
            const glm::vec3 m0 = tangent(i0) * span;
            const glm::vec3 m1 = tangent(i1) * span;
            const float u2 = u * u;
            const float u3 = u2 * u;
            return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.value +
                   (u3 - u2) * m1;
        }
    }
    return a.value;
}

}  // namespace engine
