// SPDX-License-Identifier: MIT
#include "platform/tween/SequenceCore.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace engine {

// Lays tweens and callbacks out on a timeline and plays them from a single playhead. The placing
// methods keep the items sorted by start, with equal starts in order of insertion, and stretch
// `duration` to cover them. Render turns the loop time into a playhead and compares it with the
// last one to find the direction, the callbacks crossed and the local time of each tween. A last
// playhead of -1 means nothing has played, so that callbacks at 0 still count as crossed.
void SequenceCore::Place(Item item) {
    auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                               [](double start, const Item& other) { return start < other.start; });
    items_.insert(at, std::move(item));
}

void SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!tween || tween.get() == this || tween->inSequence || tween->killed) {
        LogWarning("Sequence: a tween can be put in one sequence once, while it is alive");
        return;
    }
    if (tween->loops < 0) {
        LogWarning("Sequence: an endless tween inside a sequence runs one loop");
        tween->loops = 1;
    }
    tween->inSequence = true;
    tween->playing = true;
    at = std::max(at, 0.0);
    duration = std::max(duration, static_cast<float>(at + tween->FullDuration()));
    Place({at, tween, nullptr});
}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    // Read before Insert, which moves the end.
    const double at = duration;
    Insert(at, tween);
    lastAppendStart_ = at;
}

void SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) { Insert(lastAppendStart_, tween); }

// Stores no item; the longer duration alone pushes the next Append back. Join still goes to the
// last appended start.
void SequenceCore::AppendInterval(double seconds) {
    if (seconds > 0.0) duration += static_cast<float>(seconds);
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    // Render takes an item without a callback for a tween, so an empty one would leave it a null
    // pointer to follow.
    if (!callback) return;
    at = std::max(at, 0.0);
    duration = std::max(duration, static_cast<float>(at));
    Place({at, nullptr, std::move(callback)});
}

void SequenceCore::Render(int loopIndex, double loopTime) {
    const double playhead = LoopProgress(loopIndex, loopTime) * duration;
    if (loopIndex != renderedLoop_) {
        // Yoyo loops turn back from where the playhead stands, so they need no reset. Otherwise
        // going latest first lets the earliest tween write last when several drive the same value.
        if (renderedLoop_ >= 0 && loopType != LoopType::Yoyo) {
            // A new loop starts over: put the tweens back to their start, latest first.
            for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
                if (it->tween && it->tween->started) it->tween->Goto(0.0);
            }
            lastPlayhead_ = -1.0;
        }
        renderedLoop_ = loopIndex;
    }
    const double from = lastPlayhead_;
    // Stored before any callback runs, so a rewind made from a callback is not overwritten.
    lastPlayhead_ = playhead;
    const bool forward = playhead >= from;

    auto visit = [&](Item& item) {
        if (item.callback) {
            // The starting point is left out and the end point included, so no callback runs
            // twice: one at 0.5 runs on the step from 0.4 to 0.5 but not on the one from 0.5 to
            // 0.6.
            const bool crossed =
                forward ? (from < item.start && item.start <= playhead) : (playhead <= item.start && item.start < from);
            if (crossed) item.callback();
            return;
        }
        TweenCore& tween = *item.tween;
        if (!tween.Alive()) return;
        const double local = playhead - item.start;
        // A tween not reached yet stays unstarted; one the playhead has backed out of is held at
        // its start by the clamp.
        if (local < 0.0 && !tween.started) return;
        tween.Goto(std::clamp(local, 0.0, tween.FullDuration()));
    };
    // Copies of the shared pointers keep a tween alive while its callbacks run.
    if (forward) {
        for (std::size_t i = 0; i < items_.size() && Alive(); ++i) {
            Item item = items_[i];
            visit(item);
        }
    } else {
        // Backwards, the later items go first. Alive() is asked before each item because a
        // callback may kill the sequence.
        for (std::size_t i = items_.size(); i-- > 0 && Alive();) {
            Item item = items_[i];
            visit(item);
        }
    }
}

// Resets the playhead and loop marks too, so the next Render behaves like the first and callbacks
// at 0 can run again.
void SequenceCore::RenderRewind() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->tween && it->tween->started) it->tween->Rewind();
    }
    lastPlayhead_ = -1.0;
    renderedLoop_ = -1;
}

// Sets the flag directly, without calling Kill on the tweens; Insert refuses them from then on.
void SequenceCore::OnKilled() {
    for (auto& item : items_) {
        if (item.tween) item.tween->killed = true;
    }
}

}  // namespace engine
