// SPDX-License-Identifier: MIT
#include "platform/tween/Tweens.h"

#include <cmath>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"

namespace engine {

namespace {

// Builds tweens for transforms, widgets and plain floats and hands them to a world's TweenManager.
// Simple values go through ValueTween with a getter and a setter, while look-at and shake have
// cores of their own that work out their path in Startup. Nothing is read or written while
// building: the start state is captured when the manager's step takes the tween past its delay.
// The lambdas and cores hold bare pointers or references, so the target object set here is what
// stops them once that object is destroyed.
template <class T>
Tween Start(Transform& transform, std::function<T()> getter, std::function<void(const T&)> setter, const T& end,
            float duration) {
    auto core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
    core->target = Ref<GameObject>(&transform.gameObject());
    core->hasTarget = true;
    return TweenManager::Of(transform.world()).Add(std::move(core));
}

// Widgets that are components tie their tweens to their object and to its world.
template <class T>
Tween StartOnWidget(Component* component, std::function<T()> getter, std::function<void(const T&)> setter, const T& end,
                    float duration) {
    auto core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
    TweenManager* manager = &TweenManager::Current();
    // A widget that is no Component stays in the current world without a target, so its tween does
    // not end with the widget: the caller must kill it before the widget goes away.
    if (component) {
        core->target = Ref<GameObject>(&component->gameObject());
        core->hasTarget = true;
        manager = &TweenManager::Of(component->world());
    }
    return manager->Add(std::move(core));
}

// Builds the rotation whose +z axis points along `direction`, which must not be zero since it is
// normalized first.
glm::quat LookRotation(glm::vec3 direction, const glm::vec3& up) {
    direction = glm::normalize(direction);
    glm::vec3 u = up;
    // An up vector within about 0.8 degrees of the view line (cosine above 0.9999) cannot fix the
    // roll, so +z replaces it. Looking straight up with up (0, 1, 0) takes this path.
    if (std::abs(glm::dot(direction, glm::normalize(u))) > 0.9999f) u = glm::vec3(0, 0, 1);
    return glm::quatLookAtLH(direction, u);
}

// Turns a rotation target chosen when the tween starts into a quaternion tween.
class LookAtCore final : public TweenCore {
public:
    LookAtCore(Transform& transform, const glm::vec3& point, AxisConstraint constraint, const glm::vec3& up)
        : transform_(transform), point_(point), constraint_(constraint), up_(up) {}

protected:
    void Startup() override {
        from_ = transform_.rotation();
        glm::vec3 direction = point_ - transform_.position();
        // Dropping the height leaves a pure heading: from (0, 1, 0) to the point (3, 5, 4) the
        // direction (3, 4, 4) becomes (3, 0, 4).
        if (constraint_ == AxisConstraint::Y) direction.y = 0.0f;
        // A point closer than 1e-6 units gives no direction to normalize, so the object keeps its
        // rotation. With the Y constraint this also covers a point straight above or below.
        to_ = glm::dot(direction, direction) < 1e-12f ? from_ : LookRotation(direction, up_);
    }
    void Render(int loopIndex, double loopTime) override {
        const float t = static_cast<float>(LoopProgress(loopIndex, loopTime));
        // Both ends are set exactly and skip the ease; only the steps between them are
        // interpolated.
        if (t <= 0.0f) {
            transform_.SetRotation(from_);
        } else if (t >= 1.0f) {
            transform_.SetRotation(to_);
        } else {
            transform_.SetRotation(glm::normalize(glm::slerp(from_, to_, EvaluateEase(ease, t))));
        }
    }

private:
    Transform& transform_;
    glm::vec3 point_;
    AxisConstraint constraint_;
    glm::vec3 up_;
    glm::quat from_{1, 0, 0, 0};
    glm::quat to_{1, 0, 0, 0};
};

// Moves through random offsets around the start point; the last one is the start point.
class ShakeCore final : public TweenCore {
public:
    ShakeCore(Transform& transform, const glm::vec3& strength, int vibrato, float randomness, bool snapping,
              bool fadeOut)
        : transform_(transform),
          strength_(strength),
          vibrato_(vibrato),
          randomness_(randomness),
          snapping_(snapping),
          fadeOut_(fadeOut) {
        // Gives each move the same share of the time. A later SetEase on the returned handle still
        // replaces it.
        ease = Ease::Linear;
    }

protected:
    // Lays out the whole path once, so later loops and rewinds replay the same offsets without
    // drawing new random numbers. `duration` must be set by now, as the number of moves depends on
    // it.
    void Startup() override {
        origin_ = transform_.localPosition();
        // At least two moves, one out and one back, which also keeps the fade divisor below from
        // being zero. A vibrato of 10 over 0.5 s gives 5 moves and 6 points.
        const int moves = std::max(2, static_cast<int>(std::lround(vibrato_ * duration)));
        points_.assign(1, glm::vec3(0.0f));
        glm::vec3 direction = RandomDirection();
        for (int i = 0; i < moves - 1; ++i) {
            // With 5 moves the four offsets are scaled by 1, 0.75, 0.5 and 0.25, and the closing
            // zero point ends the fade.
            const float size = fadeOut_ ? static_cast<float>(moves - 1 - i) / static_cast<float>(moves - 1) : 1.0f;
            // Strength applies per axis, so a zero component keeps that axis still.
            glm::vec3 offset = direction * strength_ * size;
            if (snapping_) offset = glm::round(offset);
            points_.push_back(offset);
            // Reversed before it is turned, so the next point lies roughly on the other side of
            // the origin.
            direction = Turn(-direction);
        }
        points_.push_back(glm::vec3(0.0f));
    }
    void Render(int loopIndex, double loopTime) override {
        const float t = EvaluateEase(ease, static_cast<float>(LoopProgress(loopIndex, loopTime)));
        // An ease that leaves the range between 0 and 1 also lands on the origin here, which keeps
        // the index below from going negative.
        if (t <= 0.0f || t >= 1.0f || points_.size() < 2) {
            transform_.SetLocalPosition(origin_);
            return;
        }
        const float scaled = t * static_cast<float>(points_.size() - 1);
        // With 6 points and t = 0.5, `scaled` is 2.5, so the position is halfway between points 2
        // and 3. The cap keeps `segment + 1` inside the list if rounding brings `scaled` up to 5.
        const auto segment = std::min(static_cast<std::size_t>(scaled), points_.size() - 2);
        const float f = scaled - static_cast<float>(segment);
        transform_.SetLocalPosition(origin_ + glm::mix(points_[segment], points_[segment + 1], f));
    }

private:
    // An even height and an even angle around the z axis spread the directions evenly over the
    // unit sphere. The max keeps rounding from handing sqrt a negative number.
    static glm::vec3 RandomDirection() {
        const float yaw = Random::Range(0.0f, 2.0f * glm::pi<float>());
        const float z = Random::Range(-1.0f, 1.0f);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return {r * std::cos(yaw), r * std::sin(yaw), z};
    }
    // Turns `direction` by up to `randomness_` degrees about a random axis across it.
    glm::vec3 Turn(const glm::vec3& direction) const {
        const glm::vec3 axis = glm::cross(direction, RandomDirection());
        // A random direction almost parallel to `direction` gives no usable axis, so that move
        // goes straight back.
        if (glm::dot(axis, axis) < 1e-8f) return direction;
        const float angle = glm::radians(Random::Range(-randomness_, randomness_));
        return glm::normalize(glm::angleAxis(angle, glm::normalize(axis)) * direction);
    }

    Transform& transform_;
    glm::vec3 strength_;
    int vibrato_;
    float randomness_;
    bool snapping_;
    bool fadeOut_;
    glm::vec3 origin_{0.0f};
    std::vector<glm::vec3> points_;
};

template <class Core, class... Args>
Tween StartCore(Transform& transform, float duration, Args&&... args) {
    auto core = std::make_shared<Core>(transform, std::forward<Args>(args)...);
    // Set before the core is added, because ShakeCore derives its move count from it in Startup.
    core->duration = duration;
    core->target = Ref<GameObject>(&transform.gameObject());
    core->hasTarget = true;
    return TweenManager::Of(transform.world()).Add(std::move(core));
}

}  // namespace

Tween MoveTo(Transform& transform, const glm::vec3& end, float duration) {
    Transform* t = &transform;
    return Start<glm::vec3>(
        transform, [t] { return t->position(); }, [t](const glm::vec3& v) { t->SetPosition(v); }, end, duration);
}

Tween LocalMoveTo(Transform& transform, const glm::vec3& end, float duration) {
    Transform* t = &transform;
    return Start<glm::vec3>(
        transform, [t] { return t->localPosition(); }, [t](const glm::vec3& v) { t->SetLocalPosition(v); }, end,
        duration);
}

Tween RotateTo(Transform& transform, const glm::vec3& endDegrees, float duration, RotateMode mode) {
    Transform* t = &transform;
    // From zero to 720 degrees, this branch passes 360 halfway through a linear tween. The
    // quaternion branch would see no turn at all, since 720 degrees is the same rotation as zero.
    if (mode == RotateMode::FastBeyond360) {
        return Start<glm::vec3>(
            transform, [t] { return t->eulerAngles(); }, [t](const glm::vec3& v) { t->SetEulerAngles(v); }, endDegrees,
            duration);
    }
    return RotateQuaternionTo(transform, Transform::EulerToQuat(endDegrees), duration);
}

Tween LocalRotateTo(Transform& transform, const glm::vec3& endDegrees, float duration, RotateMode mode) {
    Transform* t = &transform;
    if (mode == RotateMode::FastBeyond360) {
        return Start<glm::vec3>(
            transform, [t] { return t->localEulerAngles(); }, [t](const glm::vec3& v) { t->SetLocalEulerAngles(v); },
            endDegrees, duration);
    }
    return LocalRotateQuaternionTo(transform, Transform::EulerToQuat(endDegrees), duration);
}

// Interpolated with slerp, so going from 0 to 270 degrees about one axis turns 90 degrees the
// other way.
Tween RotateQuaternionTo(Transform& transform, const glm::quat& end, float duration) {
    Transform* t = &transform;
    return Start<glm::quat>(
        transform, [t] { return t->rotation(); }, [t](const glm::quat& q) { t->SetRotation(q); }, end, duration);
}

Tween LocalRotateQuaternionTo(Transform& transform, const glm::quat& end, float duration) {
    Transform* t = &transform;
    return Start<glm::quat>(
        transform, [t] { return t->localRotation(); }, [t](const glm::quat& q) { t->SetLocalRotation(q); }, end,
        duration);
}

Tween LookAtTween(Transform& transform, const glm::vec3& point, float duration, AxisConstraint constraint,
                  const glm::vec3& up) {
    return StartCore<LookAtCore>(transform, duration, point, constraint, up);
}

Tween ScaleTo(Transform& transform, const glm::vec3& end, float duration) {
    Transform* t = &transform;
    return Start<glm::vec3>(
        transform, [t] { return t->localScale(); }, [t](const glm::vec3& v) { t->SetLocalScale(v); }, end, duration);
}

Tween ScaleTo(Transform& transform, float end, float duration) { return ScaleTo(transform, glm::vec3(end), duration); }

Tween ShakePosition(Transform& transform, float duration, const glm::vec3& strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
    return StartCore<ShakeCore>(transform, duration, strength, vibrato, std::clamp(randomness, 0.0f, 180.0f), snapping,
                                fadeOut);
}

// Has no target object, so when `onStep` reaches into one, tie the tween to it with SetTarget or
// kill it in time.
Tween FloatTo(float from, float to, float duration, std::function<void(float)> onStep) {
    auto core = std::make_shared<ValueTween<float>>(
        nullptr,
        [step = std::move(onStep)](const float& v) {
            // The wrapper is itself a non-empty setter, so an empty `onStep` has to be caught
            // here.
            if (step) step(v);
        },
        to, duration);
    // Stands in for the null getter; without it the tween would start from a default value.
    core->SetFrom(from);
    return TweenManager::Current().Add(std::move(core));
}

// The cast goes sideways from the widget interface to Component and gives null when the object is
// not one.
Tween FadeTo(AlphaTarget& target, float alpha, float duration) {
    AlphaTarget* w = &target;
    return StartOnWidget<float>(
        dynamic_cast<Component*>(w), [w] { return w->GetTweenAlpha(); }, [w](const float& a) { w->SetTweenAlpha(a); },
        alpha, duration);
}

Tween FadeTo(ColorTarget& target, float alpha, float duration) {
    ColorTarget* w = &target;
    return StartOnWidget<float>(
        dynamic_cast<Component*>(w), [w] { return w->GetTweenColor().a; },
        [w](const float& a) {
            // The colour is read again at every step so that only alpha changes; red, green and
            // blue set meanwhile by other code or another tween are kept.
            glm::vec4 c = w->GetTweenColor();
            c.a = a;
            w->SetTweenColor(c);
        },
        alpha, duration);
}

// Moves alpha as well. If a FadeTo runs on the same widget in the same world, the tween added
// later writes last in each step and decides the alpha.
Tween ColorTo(ColorTarget& target, const glm::vec4& color, float duration) {
    ColorTarget* w = &target;
    return StartOnWidget<glm::vec4>(
        dynamic_cast<Component*>(w), [w] { return w->GetTweenColor(); },
        [w](const glm::vec4& c) { w->SetTweenColor(c); }, color, duration);
}

// The amount is passed on without clamping, so an ease that overshoots can hand the widget values
// outside 0 to 1.
Tween FillTo(FillTarget& target, float amount, float duration) {
    FillTarget* w = &target;
    return StartOnWidget<float>(
        dynamic_cast<Component*>(w), [w] { return w->GetTweenFill(); }, [w](const float& f) { w->SetTweenFill(f); },
        amount, duration);
}

}  // namespace engine
