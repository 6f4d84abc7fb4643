// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/Routine.h"

namespace engine {

class Behaviour;
class Clock;

struct RoutineState {
    RoutineId id;
    Behaviour* owner = nullptr;
    Routine::Handle top;      // the outermost coroutine, owned here
    Routine::Handle current;  // the innermost coroutine running
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    long long resumeFrame = 0;
    std::function<bool()> condition;
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

// Runs the routines and delayed calls of every behaviour of a world, at the points of
// the frame where they wake up. Lives as long as its World.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineId Start(Behaviour* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Behaviour* owner);
    bool IsRunning(RoutineId id) const;
    int runningCount() const;

    // Resumes routines waiting for the next frame, for time or for a condition.
    void RunFrameWaits();
    // Resumes routines waiting for the end of the frame.
    void RunEndOfFrame();

    // Delayed calls by name, on scaled time. A rate above 0 repeats the call.
    void Invoke(Behaviour* owner, std::string name, float delay, float rate, std::function<void()> call);
    void CancelInvoke(const Behaviour* owner, std::string_view name);
    void CancelAllInvokes(const Behaviour* owner);
    bool IsInvoking(const Behaviour* owner, std::string_view name) const;
    void RunInvokes();

private:
    struct DelayedCall {
        Behaviour* owner;
        std::string name;
        double due;
        float rate;
        std::function<void()> call;
        bool cancelled = false;
    };
    void Resume(RoutineState& state);
    void Collect();
    bool Due(const RoutineState& s) const;

    const Clock& clock_;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::vector<DelayedCall> invokes_;
    std::uint64_t nextId_ = 1;
    bool inPass_ = false;
};

}  // namespace engine
