// SPDX-License-Identifier: MIT
#include "platform/time/RoutineScheduler.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace engine {

namespace {
// The routine being resumed, so that awaitables know whose wait they set.
RoutineState* g_running = nullptr;
}  // namespace

// Runs when a routine reaches its end. A nested routine hands control straight back to the one
// awaiting it, and `current` moves back first so that the next wait resumes the right coroutine.
// The outermost one has nobody to return to: it marks the state finished, and the no-op handle
// lets `resume()` in Resume return.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.state) p.state->current = p.continuation;
        return p.continuation;
    }
    if (p.state) p.state->finished = true;
    return std::noop_coroutine();
}

// Setting `stopped` keeps Due from waking the routine again and lets Collect destroy its frame.
void Routine::promise_type::unhandled_exception() {
    LogError("A routine stopped on an exception");
    if (state) state->stopped = true;
}

// The child shares the parent's RoutineState, so a wait set at any depth lands on the one entry
// the scheduler looks at. `current` becomes the child, and returning its handle starts it at once
// without a trip through the scheduler.
std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& child = handle_.promise();
    child.state = awaiting.promise().state;
    child.continuation = awaiting;
    if (child.state) child.state->current = handle_;
    return handle_;
}

void detail::SuspendOn(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> condition) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->wait = kind;
    s->condition = std::move(condition);
    s->until = seconds;  // made absolute by the scheduler after the resume returns
}

// Destroying the outermost frame also destroys the Routine objects held in it, and these destroy
// their own nested frames.
RoutineScheduler::~RoutineScheduler() {
    for (auto& s : routines_) {
        if (s->top) s->top.destroy();
    }
}

// An empty routine yields id 0, which no started one gets because `nextId_` begins at 1. The state
// must be set on the promise before Resume, since SuspendOn finds it there.
RoutineId RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = RoutineId{nextId_++};
    state->owner = owner;
    state->top = routine.Release();
    state->current = state->top;
    state->top.promise().state = state.get();
    RoutineState& s = *state;
    routines_.push_back(std::move(state));
    // Copied now because Collect below frees the state if the routine ended without waiting.
    const RoutineId id = s.id;
    Resume(s);
    if (!inPass_) Collect();
    return id;
}

void RoutineScheduler::Resume(RoutineState& s) {
    // Resumes nest when a routine starts another, so the outer one is put back afterwards.
    RoutineState* previous = g_running;
    g_running = &s;
    s.running = true;
    s.wait = WaitKind::None;
    s.current.resume();
    s.running = false;
    g_running = previous;
    if (s.finished || s.stopped) return;
    // SuspendOn left a length in `until`; adding the matching clock makes it a point in time. A
    // wait of 0.5 s set at time 10 gives 10.5.
    switch (s.wait) {
        case WaitKind::ScaledTime: s.until += clock_.time(); break;
        case WaitKind::RealTime: s.until += clock_.unscaledTime(); break;
        default: break;
    }
    // A wait set in frame 7 may end in frame 8 at the earliest, even if a pass still follows in
    // frame 7.
    s.resumeFrame = clock_.frameCount() + 1;
}

// The 1e-9 s of slack absorbs rounding in the summed frame times, so a wait does not run a frame
// too long. End-of-frame waits are never due here; RunEndOfFrame picks them out itself.
bool RoutineScheduler::Due(const RoutineState& s) const {
    if (s.finished || s.stopped || s.running) return false;
    switch (s.wait) {
        case WaitKind::NextFrame: return clock_.frameCount() >= s.resumeFrame;
        case WaitKind::ScaledTime: return clock_.time() + 1e-9 >= s.until;
        case WaitKind::RealTime: return clock_.unscaledTime() + 1e-9 >= s.until;
        case WaitKind::Condition: return clock_.frameCount() >= s.resumeFrame && s.condition && s.condition();
        default: return false;
    }
}

// `inPass_` holds Collect back until the loop is over, so the indices stay valid. The loop uses
// indices because a resumed routine may call Start and make the vector reallocate; the states
// themselves stay in place on the heap.
void RoutineScheduler::RunFrameWaits() {
    inPass_ = true;
    // Routines started during the pass have run up to their first wait already.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *routines_[i];
        if (s.wait != WaitKind::EndOfFrame && Due(s)) Resume(s);
    }
    inPass_ = false;
    Collect();
}

// Each entry is resumed at most once, so a routine that waits for the end of the frame again, or
// one started during this pass, goes on in the next call.
void RoutineScheduler::RunEndOfFrame() {
    inPass_ = true;
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *routines_[i];
        if (s.wait == WaitKind::EndOfFrame && !s.finished && !s.stopped) Resume(s);
    }
    inPass_ = false;
    Collect();
}

void RoutineScheduler::Collect() {
    std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& s) {
        // Start may collect while another routine is still executing, and a coroutine frame may be
        // destroyed only while it is suspended.
        if (s->running || !(s->finished || s->stopped)) return false;
        if (s->top) s->top.destroy();
        return true;
    });
}

// Only marks the routine. One that stops itself still runs on to its next suspension, and its
// frame stays until a later Collect.
void RoutineScheduler::Stop(RoutineId id) {
    for (auto& s : routines_) {
        if (s->id == id) s->stopped = true;
    }
    if (!inPass_ && !g_running) Collect();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    bool any = false;
    for (auto& s : routines_) {
        if (s->owner == owner && !s->stopped) {
            s->stopped = true;
            any = true;
        }
    }
    if (any && !inPass_ && !g_running) Collect();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [id](const auto& s) { return s->id == id && !s->finished && !s->stopped; });
}

int RoutineScheduler::runningCount() const {
    return static_cast<int>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->finished && !s->stopped; }));
}

void RoutineScheduler::Invoke(Behaviour* owner, std::string name, float delay, float rate, std::function<void()> call) {
    invokes_.push_back({owner, std::move(name), clock_.time() + delay, rate, std::move(call)});
}

// Marks instead of erasing, because a delayed call may cancel others while RunInvokes walks the
// vector. A call cancelled earlier in the same pass is skipped.
void RoutineScheduler::CancelInvoke(const Behaviour* owner, std::string_view name) {
    for (auto& d : invokes_) {
        if (d.owner == owner && d.name == name) d.cancelled = true;
    }
}

void RoutineScheduler::CancelAllInvokes(const Behaviour* owner) {
    for (auto& d : invokes_) {
        if (d.owner == owner) d.cancelled = true;
    }
}

// A one-shot call is marked cancelled before it runs, so it no longer counts when asked about from
// inside itself.
bool RoutineScheduler::IsInvoking(const Behaviour* owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const auto& d) { return d.owner == owner && d.name == name && !d.cancelled; });
}

// Calls added during the pass wait for the next one, even with no delay.
void RoutineScheduler::RunInvokes() {
    const size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        if (invokes_[i].cancelled || clock_.time() + 1e-9 < invokes_[i].due) continue;
        // Copy: the call may add invokes and move the vector.
        std::function<void()> call = invokes_[i].call;
        // Settled before the call, so that the call can cancel its own repetition. The next time
        // counts from the due time, not from now: due at 2.0 with rate 0.5 and run at 3.2, it is
        // next due at 2.5 and catches up one call per pass.
        if (invokes_[i].rate > 0.0f)
            invokes_[i].due += invokes_[i].rate;
        else
            invokes_[i].cancelled = true;
        call();
    }
    std::erase_if(invokes_, [](const DelayedCall& d) { return d.cancelled; });
}

}  // namespace engine
