// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

#include "platform/tween/TweenCore.h"

namespace engine {

// A handle on a running tween or sequence. Cheap to copy; every call on a handle whose tween
// is gone (killed, completed with auto kill, target destroyed) does nothing, so callers may
// keep handles as fields and kill them without checking. Setters return the handle so a
// tween can be configured in one expression:
//
//   MoveTo(t, {0, 1, 0}, 0.3f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // `loops` runs in all; -1 runs forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Kept after completion (false) so it can be restarted, or removed (true, the default).
    Tween& SetAutoKill(bool autoKill);
    // Advanced by real time, unaffected by the time scale.
    Tween& SetRealTime(bool realTime = true);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // The tween dies with this object.
    Tween& SetTarget(GameObject& target);

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Stops the tween for good; with `complete` it first jumps to the end (callbacks run).
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    // From the start again, playing; a completed tween kept with SetAutoKill(false) too.
    void Restart();
    void Rewind();
    // Places the tween at `seconds` on its timeline (delay included).
    void Goto(float seconds);

    // Not killed, and its target (if any) still exists.
    bool IsActive() const { return core_ && core_->Alive(); }
    bool IsPlaying() const { return IsActive() && core_->playing && !core_->complete; }
    bool IsComplete() const { return core_ && core_->complete; }
    int CompletedLoops() const { return core_ ? core_->completedLoops : 0; }
    float Elapsed() const { return core_ ? static_cast<float>(core_->position) : 0.0f; }
    // Length of one loop (false) or of the whole timeline with delay (true).
    float Duration(bool includeLoops = true) const;
    explicit operator bool() const { return IsActive(); }

    TweenCore* core() const { return core_.get(); }
    const std::shared_ptr<TweenCore>& shared() const { return core_; }

protected:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
