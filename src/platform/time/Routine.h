// SPDX-License-Identifier: MIT
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

struct RoutineState;

// A deferred routine: a C++20 coroutine that a Behaviour runs across frames.
//
//   Routine Blink() {
//       for (int i = 0; i < 3; ++i) { Show(false); co_await WaitForSeconds{0.1f}; Show(true); }
//   }
//   StartCoroutine(Blink());
//
// A routine may co_await another Routine, which then runs to its end first. The routine
// object owns its coroutine frame; the scheduler takes it over when it is started.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<promise_type> continuation;  // the routine awaiting this one

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What a suspended routine waits for.
enum class WaitKind : std::uint8_t { None, NextFrame, ScaledTime, RealTime, Condition, EndOfFrame };

namespace detail {
// Records the wait on the routine that is running and suspends it.
void SuspendOn(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> condition);
template <WaitKind Kind>
struct TimedWait {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { SuspendOn(h, Kind, seconds, {}); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::NextFrame, 0, {}); }
    void await_resume() const noexcept {}
};
// Resumes once this many seconds of scaled game time have passed.
using WaitForSeconds = detail::TimedWait<WaitKind::ScaledTime>;
// Resumes once this many seconds of unscaled time have passed.
using WaitForSecondsRealtime = detail::TimedWait<WaitKind::RealTime>;
// Resumes after LateUpdate of this frame.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::EndOfFrame, 0, {}); }
    void await_resume() const noexcept {}
};
// Resumes in the first frame (after Update) in which the condition holds.
//
// The condition must own nothing (capture `this`, references or pointers): GCC 12 destroys
// temporaries of a co_await expression twice, which is harmless only for types without a
// destructor of their own. Keep what the condition reads alive elsewhere (in the behaviour).
template <class F>
struct WaitUntil {
    static_assert(std::is_trivially_destructible_v<F>,
                  "a co_await condition must capture only pointers or references (GCC 12 destroys co_await "
                  "temporaries twice)");
    F condition;
    bool await_ready() { return static_cast<bool>(condition()); }
    void await_suspend(Routine::Handle h) {
        detail::SuspendOn(h, WaitKind::Condition, 0, std::function<bool()>(condition));
    }
    void await_resume() const noexcept {}
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

// Resumes in the first frame (after Update) in which the condition no longer holds.
template <class F>
struct WaitWhile {
    static_assert(std::is_trivially_destructible_v<F>,
                  "a co_await condition must capture only pointers or references (GCC 12 destroys co_await "
                  "temporaries twice)");
    F condition;
    bool await_ready() { return !static_cast<bool>(condition()); }
    void await_suspend(Routine::Handle h) {
        detail::SuspendOn(h, WaitKind::Condition, 0, [c = condition]() mutable { return !static_cast<bool>(c()); });
    }
    void await_resume() const noexcept {}
};
template <class F>
WaitWhile(F) -> WaitWhile<F>;

// Identifies a started routine so that it can be stopped; 0 is "none".
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace engine
