// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimatedProperties.h"
#include "platform/anim/AnimationClip.h"
#include "platform/scene/FunctionRef.h"
#include "platform/scene/Object.h"

namespace engine {

class GameObject;

// The time of one clip being played and the stepping of it: advances, fires the events
// passed on the way (once per loop), and reports whether the clip is still running.
struct ClipPlayback {
    ClipPtr clip;
    double time = 0.0;  // seconds since the start, past the length for loops
    bool fresh = true;  // events at the start time itself fire on the first advance
    bool playing = false;
    unsigned serial = 0;  // changes with every new start, so event handlers can tell

    void Start(ClipPtr c, double at);
    float length() const { return clip ? clip->length : 0.0f; }
    // Looping clips keep counting: 2.5 is half-way through the third pass.
    float normalizedTime() const;
    // The time within one pass, where the pose is sampled.
    float SampleTime() const;
    bool running() const;
    // Moves on by `dt` seconds; `fire` gets each event passed. Stops early when `fire`
    // returns false (the player switched clips or went away).
    void Advance(double dt, FunctionRef<bool(const AnimationEvent&)> fire);
};

// Applies clips to the parts of one animated object, keeping the parts found per clip.
class ClipBinder {
public:
    explicit ClipBinder(GameObject& root) : root_(&root) {}
    void Apply(const AnimationClip& clip, float time);
    void Forget() { bindings_.clear(); }

private:
    struct Binding {
        const AnimationCurve* curve;
        Ref<GameObject> target;
        int kind;       // which property
        int component;  // -1 all three
    };
    std::vector<Binding>& Bind(const AnimationClip& clip);

    GameObject* root_;
    std::unordered_map<const AnimationClip*, std::vector<Binding>> bindings_;
};

}  // namespace engine
