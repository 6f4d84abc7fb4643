// SPDX-License-Identifier: MIT
#include "platform/tween/Tween.h"

#include <algorithm>

namespace engine {

// Passes settings and playback commands from a tween handle to the core it points to. The setters
// only store a value in the core and return the handle for chaining, so they act when the core
// next reads that value. On a handle without a core, calls do nothing and Duration gives 0.
Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = std::max(0.0f, seconds);
    return *this;
}

// Any negative count is stored as -1, for endless, and 0 becomes 1: -5 gives -1, 0 gives 1 and 3
// stays 3.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        core_->loops = loops < 0 ? -1 : std::max(loops, 1);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (core_) core_->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (core_) core_->realTime = realTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (core_) core_->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(GameObject& target) {
    if (core_) {
        core_->target = Ref<GameObject>(&target);
        // Records that a target was set, apart from the reference itself.
        core_->hasTarget = true;
    }
    return *this;
}

// Holds one callback: a second call replaces the first, as with the other On... setters.
Tween& Tween::OnStart(std::function<void()> callback) {
    if (core_) core_->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (core_) core_->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (core_) core_->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}

void Tween::Complete() {
    if (core_) core_->Complete();
}

// Only clears the flag; the position is kept, so Play goes on from there.
void Tween::Pause() {
    if (core_) core_->playing = false;
}

void Tween::Play() {
    if (core_) core_->playing = true;
}

// Needs an active tween, not just a core. It rewinds first, then sets `playing`, so a paused tween
// runs again too.
void Tween::Restart() {
    if (!IsActive()) return;
    core_->Rewind();
    core_->playing = true;
}

void Tween::Rewind() {
    if (core_) core_->Rewind();
}

void Tween::Goto(float seconds) {
    if (core_) core_->Goto(seconds);
}

// Without loops this is the length of a single loop.
float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0.0f;
    return includeLoops ? static_cast<float>(core_->FullDuration()) : core_->duration;
}

}  // namespace engine
