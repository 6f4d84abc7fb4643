// SPDX-License-Identifier: MIT
#include "platform/anim/ClipPlayback.h"

#include <cmath>
#include <functional>

#include "platform/anim/AnimLog.h"
#include "platform/scene/GameObject.h"

namespace engine {
namespace {
// Keeps the time of a playing clip, fires the events it passes and writes sampled curves to the
// model. ClipPlayback lets the time of a loop grow without wrapping; Advance uses it to find the
// events of each pass, and SampleTime folds it back into the clip for the pose. ClipBinder::Apply
// gets its targets from Bind, which resolves paths and property names once per clip and keeps the
// result until a target is gone.
enum Kind { kPosition, kEuler, kScale, kActive, kCustom };

// A part by path, or by bare name anywhere below the root.
GameObject* FindPart(GameObject& root, const std::string& path) {
    if (path.empty()) return &root;
    if (Transform* t = root.transform().Find(path)) return &t->gameObject();
    // A path with a slash must match as given; only a bare name falls back to the search.
    if (path.find('/') != std::string::npos) return nullptr;
    // Goes depth first, finishing one child's subtree before the next sibling, so among parts with
    // equal names the first in that order is taken.
    std::function<GameObject*(Transform&)> search = [&](Transform& at) -> GameObject* {
        for (int i = 0; i < at.childCount(); ++i) {
            Transform* child = at.GetChild(i);
            if (child->gameObject().name() == path) return &child->gameObject();
            if (GameObject* found = search(*child)) return found;
        }
        return nullptr;
    };
    return search(root.transform());
}
}  // namespace

void ClipPlayback::Start(ClipPtr c, double at) {
    clip = std::move(c);
    time = at;
    fresh = true;
    playing = clip != nullptr;
    // Changes even when the same clip is restarted, so a restart from inside an event can be told
    // from plain playback.
    ++serial;
}

float ClipPlayback::normalizedTime() const {
    const float len = length();
    // A missing or zero-length clip counts as finished, which also avoids dividing by zero.
    if (len <= 0.0f) return 1.0f;
    return static_cast<float>(time / len);
}

float ClipPlayback::SampleTime() const {
    const float len = length();
    if (len <= 0.0f) return 0.0f;
    // At 5 s a 2 s loop samples 1 s; at exactly 4 s it samples 0. A clip that does not loop holds
    // its last pose.
    if (clip->loop) return static_cast<float>(std::fmod(time, static_cast<double>(len)));
    return static_cast<float>(std::min(time, static_cast<double>(len)));
}

bool ClipPlayback::running() const {
    if (!playing || !clip) return false;
    return clip->loop ? clip->length > 0.0f : time < clip->length;
}

void ClipPlayback::Advance(double dt, FunctionRef<bool(const AnimationEvent&)> fire) {
    // A frozen player (speed 0, time scale 0) fires nothing, not even at the start.
    if (!playing || !clip || !(dt > 0.0)) return;
    const double from = time;
    const double len = clip->length;
    double to = time + dt;
    // Stops at the end, but never moves back: a 2 s clip started at 3 s stays at 3.
    if (!clip->loop) to = std::min(to, std::max(len, from));
    // The first step includes its start time, later ones do not. Stepping 0 to 0.1 and then 0.1 to
    // 0.2 fires an event at 0.1 once.
    const bool inclusive = fresh;
    fresh = false;
    // Stored before any event fires, because `fire` may call Start and its new time must not be
    // overwritten. `fire` must then return false, since the loops below walk the old clip's
    // events.
    time = to;
    if (clip->events.empty()) return;
    auto passes = [&](double at) { return (inclusive ? at >= from : at > from) && at <= to; };
    if (!clip->loop || len <= 0.0) {
        for (const AnimationEvent& e : clip->events) {
            if (passes(e.time) && !fire(e)) return;
        }
        return;
    }
    // One sweep of the events per pass of the loop the step touches.
    const double first = std::floor(from / len);
    // With a 2 s loop stepping from 3.9 to 4.1, passes 1 and 2 are swept, and an event at 0.05
    // fires in pass 2, at 4.05. The cap bounds the work of a huge step over a tiny clip; events
    // beyond it are dropped, though the time has moved the full way.
    for (double pass = first; pass * len <= to && pass < first + 1000.0; pass += 1.0) {
        for (const AnimationEvent& e : clip->events) {
            if (passes(pass * len + e.time) && !fire(e)) return;
        }
    }
}

std::vector<ClipBinder::Binding>& ClipBinder::Bind(const AnimationClip& clip) {
    auto it = bindings_.find(&clip);
    if (it != bindings_.end()) {
        bool stale = false;
        // One lost target rebuilds the whole list, so a replacement part at the same path is
        // found.
        for (const Binding& b : it->second) stale = stale || !b.target;
        if (!stale) return it->second;
    }
    std::vector<Binding> list;
    for (const AnimationCurve& curve : clip.curves) {
        GameObject* part = FindPart(*root_, curve.path);
        // Nothing is stored for it, so a part added later is only noticed when the list is
        // rebuilt.
        if (!part) continue;  // a model without that part simply does not move it
        std::string base = curve.property;
        int component = -1;
        // "localPosition.y" becomes "localPosition" with component 1.
        if (base.size() > 2 && base[base.size() - 2] == '.') {
            const char axis = base.back();
            if (axis >= 'x' && axis <= 'z') {
                component = axis - 'x';
                base.resize(base.size() - 2);
            }
        }
        int kind = kCustom;
        if (base == "localPosition") {
            kind = kPosition;
        } else if (base == "localEulerAngles") {
            kind = kEuler;
        } else if (base == "localScale") {
            kind = kScale;
        } else if (base == "active") {
            kind = kActive;
        } else {
            // Custom properties are looked up by their full name, suffix included, so the axis is
            // dropped.
            component = -1;
        }
        list.push_back({&curve, Ref<GameObject>(part), kind, component});
    }
    // The bindings point into clip.curves, so they hold only while that clip lives unchanged.
    return bindings_[&clip] = std::move(list);
}

void ClipBinder::Apply(const AnimationClip& clip, float time) {
    for (const Binding& b : Bind(clip)) {
        GameObject* part = b.target.Get();
        if (!part) continue;
        const AnimationCurve& curve = *b.curve;
        const glm::vec3 sampled = curve.Evaluate(time);
        Transform& t = part->transform();
        // A single value without an axis fills all three components, so a scale of 2 gives (2, 2,
        // 2). With an axis, only that component changes and the others keep their current value.
        auto merge = [&](glm::vec3 current) {
            if (curve.dimensions == 1 && b.component < 0) return glm::vec3(sampled.x);
            if (b.component < 0) return sampled;
            current[b.component] = sampled.x;
            return current;
        };
        switch (b.kind) {
            case kPosition: {
                const glm::vec3 v = merge(t.localPosition());
                if (v != t.localPosition()) t.SetLocalPosition(v);
                break;
            }
            case kScale: {
                const glm::vec3 v = merge(t.localScale());
                if (v != t.localScale()) t.SetLocalScale(v);
                break;
            }
            case kEuler: {
                // The current angles are read only for a single axis, where the other two must be
                // kept.
                const glm::vec3 v = merge(b.component < 0 ? glm::vec3(0.0f) : t.localEulerAngles());
                const glm::quat q = Transform::EulerToQuat(v);
                if (q != t.localRotation()) t.SetLocalRotation(q);
                break;
            }
            case kActive: part->SetActive(sampled.x >= 0.5f); break;
            default: {
                const AnimatedProperties* props = part->GetComponent<AnimatedProperties>();
                const AnimatedProperties::Setter* setter = props ? props->Find(curve.property) : nullptr;
                if (setter) {
                    (*setter)(sampled.x);
                } else {
                    LogWarningOnce("Clip '" + clip.name + "': '" + part->name() + "' has no property '" +
                                   curve.property + "'");
                }
                break;
            }
        }
    }
}

}  // namespace engine
