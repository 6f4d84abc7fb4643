// SPDX-License-Identifier: MIT
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Frame times are floats summed in doubles; a loop that is this close to its end counts
// as ended, so sixty frames of 1/60 s finish a one-second tween on the sixtieth frame.
constexpr double kEndTolerance = 1e-6;
constexpr double kEndless = 1e30;

}  // namespace

double TweenCore::FullDuration() const {
    if (loops < 0) return duration > 0.0f ? kEndless : delay;
    return delay + static_cast<double>(duration) * std::max(loops, 1);
}

double TweenCore::LoopProgress(int loopIndex, double loopTime) const {
    double t = duration > 0.0f ? std::clamp(loopTime / duration, 0.0, 1.0) : 1.0;
    if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) t = 1.0 - t;
    return t;
}

bool TweenCore::FinishLoop(int loopIndex) {
    Render(loopIndex, duration);
    completedLoops = loopIndex + 1;
    if (onStepComplete) onStepComplete();
    return Alive();
}

void TweenCore::Goto(double time) {
    if (killed) return;
    if (!TargetAlive()) {
        killed = true;
        return;
    }
    const double full = FullDuration();
    time = std::clamp(time, 0.0, full);
    const double previous = position;
    position = time;

    if (time < delay) {
        // Only a sequence running backwards brings a started tween back before its start.
        if (started && previous >= delay) {
            completedLoops = 0;
            complete = false;
            Render(0, 0.0);
        }
        return;
    }
    if (!started) {
        started = true;
        Startup();
        if (onStart) onStart();
        if (!Alive()) return;
    }

    const int loopCount = loops < 0 ? -1 : std::max(loops, 1);
    const double played = time - delay;
    int loopIndex;
    double loopTime;
    bool atEnd;
    if (duration <= 0.0f) {
        // A zero-length tween ends as soon as it starts, endless loops included.
        loopIndex = loopCount < 0 ? 0 : loopCount - 1;
        loopTime = 0.0;
        atEnd = true;
    } else {
        atEnd = loopCount >= 0 && played >= static_cast<double>(duration) * loopCount - kEndTolerance;
        if (atEnd) {
            loopIndex = loopCount - 1;
            loopTime = duration;
        } else {
            loopIndex = static_cast<int>(std::floor((played + kEndTolerance) / duration));
            loopTime = std::clamp(played - static_cast<double>(loopIndex) * duration, 0.0, double(duration));
        }
    }

    const int loopsDone = atEnd ? loopIndex + 1 : loopIndex;
    if (loopsDone < completedLoops) {
        // Moved back (rewind, or a yoyo sequence): forget the loops that are undone.
        completedLoops = loopsDone;
        complete = false;
    }
    while (completedLoops < loopIndex) {
        if (!FinishLoop(completedLoops)) return;
    }
    if (atEnd) {
        if (complete) {
            Render(loopIndex, loopTime);
            return;
        }
        Render(loopIndex, loopTime);
        if (onUpdate) onUpdate();
        if (!Alive()) return;
        completedLoops = loopIndex + 1;
        if (onStepComplete) onStepComplete();
        if (!Alive()) return;
        complete = true;
        if (onComplete) onComplete();
        return;
    }
    complete = false;
    Render(loopIndex, loopTime);
    if (onUpdate) onUpdate();
}

void TweenCore::Complete() {
    if (!Alive() || complete) return;
    if (loops >= 0 || duration <= 0.0f) {
        Goto(FullDuration());
        return;
    }
    // Endless: finish the loop under way and stop there.
    if (!started) Goto(delay);
    if (!Alive()) return;
    FinishLoop(completedLoops);
    if (!Alive()) return;
    complete = true;
    if (onComplete) onComplete();
}

void TweenCore::Kill(bool completeFirst) {
    if (killed) return;
    if (completeFirst) Complete();
    if (killed) return;
    killed = true;
    OnKilled();
    if (onKill && TargetAlive()) onKill();
}

void TweenCore::Rewind() {
    if (!Alive()) return;
    if (started) {
        completedLoops = 0;
        complete = false;
        RenderRewind();
    }
    position = 0.0;
}

}  // namespace engine
