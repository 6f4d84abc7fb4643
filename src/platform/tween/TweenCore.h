// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"

namespace engine {

// How a tween with more than one loop runs its later loops.
enum class LoopType {
    Restart,      // every loop runs from the start value to the end value
    Yoyo,         // odd loops run back from the end value to the start value
    Incremental,  // every loop continues from where the last one ended
};

// The timeline and state of one tween or sequence. Owned by the TweenManager while it runs
// (or by the sequence it was put in) and shared with the Tween handles that point at it;
// it outlives neither its manager's world nor, once its target is gone, its usefulness:
// a tween whose target object was destroyed is killed without running any callback.
//
// The timeline is: `delay`, then `loops` runs of `duration` seconds (forever when `loops`
// is negative). Goto places the tween at a time of that timeline and renders it there.
class TweenCore {
public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool autoKill = true;   // removed from the manager when complete
    bool realTime = false;  // advanced by unscaled time
    bool relative = false;  // the end value is an offset from the start value
    Ref<GameObject> target;
    bool hasTarget = false;

    std::function<void()> onStart;         // once, when the delay has passed
    std::function<void()> onUpdate;        // after every step that rendered the tween
    std::function<void()> onStepComplete;  // at the end of every loop
    std::function<void()> onComplete;      // once, at the end of the last loop
    std::function<void()> onKill;          // once, when killed (by hand or on completion)

    // State
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool inSequence = false;
    double position = 0.0;  // time on the timeline, delay included
    int completedLoops = 0;

    // Delay plus every loop; a very large number for endless loops.
    double FullDuration() const;
    bool TargetAlive() const { return !hasTarget || target.Get() != nullptr; }
    bool Alive() const { return !killed && TargetAlive(); }

    // Moves along the timeline by `dt` seconds.
    void Advance(double dt) { Goto(position + dt); }
    // Places the tween at `time` (clamped to the timeline) and renders it there, running
    // the callbacks of every point passed on the way forward.
    void Goto(double time);
    // Jumps to the end (the end of the current loop for endless loops) and completes.
    void Complete();
    void Kill(bool completeFirst = false);
    // Back to the start of the timeline; the start values stay those first captured.
    void Rewind();

protected:
    // Captures the start values; called once, when the tween first leaves its delay.
    virtual void Startup() {}
    // Renders loop `loopIndex` at `loopTime` seconds into that loop.
    virtual void Render(int loopIndex, double loopTime) = 0;
    virtual void OnKilled() {}
    // Shows the start of the timeline without running callbacks.
    virtual void RenderRewind() { Render(0, 0.0); }

    // Progress of a loop in [0, 1], reversed on the odd loops of a yoyo.
    double LoopProgress(int loopIndex, double loopTime) const;

private:
    bool FinishLoop(int loopIndex);
};

}  // namespace engine
