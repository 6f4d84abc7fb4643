// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class CurveInterpolation {
    Linear,    // straight between keys
    Smooth,    // eases through each key (tangents from the neighbours, flat at the ends)
    Constant,  // holds each key until the next
};

struct AnimationKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};  // one or three numbers, as the curve's property takes
};

// Keyframes of one property of one model part. `path` names the part: "" is the animated
// object itself, "Body/ArmL" a child by path, and a bare name is also looked for deeper down.
// Properties: "localPosition", "localEulerAngles", "localScale" (three numbers, or one with
// ".x", ".y", ".z"), "active" (shown while >= 0.5) or any float property a component
// registered in AnimatedProperties ("alpha", "fillAmount", ...).
struct AnimationCurve {
    std::string path;
    std::string property;
    int dimensions = 3;
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    std::vector<AnimationKey> keys;  // by time

    glm::vec3 Evaluate(float time) const;
};

// A named call at a time of a clip; the animated object's handlers of that name receive it.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

// A clip: a length, whether it loops, its curves and events (by time). Clips are read-only
// data shared by every component that plays them.
struct AnimationClip {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
