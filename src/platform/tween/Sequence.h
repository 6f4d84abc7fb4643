// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "platform/tween/SequenceCore.h"
#include "platform/tween/Tween.h"

namespace engine {

class TweenManager;

// A handle on a sequence: tweens, pauses and callbacks laid out in time and played as one
// tween (loops, delay, callbacks, kill and the rest of Tween apply to the whole).
//
//   Sequence s = Sequence::Create();
//   s.Append(ScaleTo(t, 1.5f, 0.1f)).Append(ScaleTo(t, 1.0f, 0.1f)).AppendCallback(done);
class Sequence : public Tween {
public:
    Sequence() = default;
    // A new empty sequence, started in `manager` (the current world's by default).
    static Sequence Create();
    static Sequence Create(TweenManager& manager);

    // After everything placed so far.
    Sequence& Append(const Tween& tween);
    // At the start of the last appended tween.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

private:
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
    SequenceCore* sequence() const { return static_cast<SequenceCore*>(core_.get()); }
};

}  // namespace engine
