// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace engine {

// The timeline of a sequence: tweens and callbacks placed at times, played as one tween.
// The sequence owns the tweens put in it (their manager lets go of them) and drives them
// through Goto. Its own progress is linear; each tween in it keeps its own ease. Callbacks
// run when the playhead crosses their time, in either direction of a yoyo.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    void Insert(double at, const std::shared_ptr<TweenCore>& tween);
    void Append(const std::shared_ptr<TweenCore>& tween);
    void Join(const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(double seconds);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendCallback(std::function<void()> callback) { InsertCallback(duration, std::move(callback)); }

protected:
    void Render(int loopIndex, double loopTime) override;
    void OnKilled() override;
    void RenderRewind() override;

private:
    struct Item {
        double start;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
    };
    void Place(Item item);

    std::vector<Item> items_;  // by start time, then by insertion
    double lastAppendStart_ = 0.0;
    double lastPlayhead_ = -1.0;
    int renderedLoop_ = -1;
};

}  // namespace engine
