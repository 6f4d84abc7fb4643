// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/tween/TweenCore.h"

namespace engine {

// A tween of one value reached through a getter and a setter: floats, 2-, 3- and 4-vectors
// (positions, scales, Euler angles, colours) and rotations (quaternions take the shortest
// arc). The start value is read when the tween leaves its delay, unless one was given.
template <class T>
class ValueTween final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, T end, float seconds)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {
        duration = seconds;
    }

    // Fixes the start value instead of reading it at start.
    void SetFrom(const T& from) {
        from_ = from;
        hasFrom_ = true;
    }
    const T& from() const { return from_; }
    const T& to() const { return to_; }

protected:
    void Startup() override {
        if (!hasFrom_ && getter_) from_ = getter_();
        if constexpr (std::is_same_v<T, glm::quat>) {
            to_ = relative ? from_ * end_ : end_;
        } else {
            to_ = relative ? from_ + end_ : end_;
        }
    }

    void Render(int loopIndex, double loopTime) override {
        if (!setter_) return;
        const float t = static_cast<float>(LoopProgress(loopIndex, loopTime));
        T start = from_;
        T end = to_;
        if constexpr (!std::is_same_v<T, glm::quat>) {
            if (loopType == LoopType::Incremental && loopIndex > 0) {
                const T step = to_ - from_;
                start = from_ + step * static_cast<float>(loopIndex);
                end = start + step;
            }
        }
        // The ends are set exactly, not as the result of a mix.
        if (t <= 0.0f) {
            setter_(start);
        } else if (t >= 1.0f) {
            setter_(end);
        } else {
            const float e = EvaluateEase(ease, t);
            if constexpr (std::is_same_v<T, glm::quat>) {
                setter_(glm::normalize(glm::slerp(start, end, e)));
            } else {
                setter_(start + (end - start) * e);
            }
        }
    }

private:
    Getter getter_;
    Setter setter_;
    T end_;
    T from_{};
    T to_{};
    bool hasFrom_ = false;
};

}  // namespace engine
