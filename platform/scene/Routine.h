#pragma once
// Timed routines as C++20 coroutines owned by a behaviour:
//   Routine Blink() { co_await Wait(0.5f); ...; co_await NextFrame(); co_await Until([&]{ return done; }); }
//   StartCoroutine(Blink());
// A routine runs at once until its first wait, then resumes in the routine pass of later frames.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace lh {

enum class WaitKind : uint8_t { None, Seconds, Realtime, Frame, Until, Child };

class Routine {
public:
    struct promise_type {
        WaitKind kind = WaitKind::None;
        double wake = 0;                            // Seconds / Realtime: time to wake
        int64_t frame = 0;                          // Frame: frame at which it yielded
        std::function<bool()> pred;                 // Until
        std::coroutine_handle<promise_type> child;  // Child: the routine awaited
        bool done = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine from another routine runs it to its end first.
    bool await_ready() {
        if (!h_) return true;
        Step(h_);
        return h_.promise().done;
    }
    void await_suspend(std::coroutine_handle<promise_type> parent) {
        parent.promise().kind = WaitKind::Child;
        parent.promise().child = Release();
    }
    void await_resume() {}

    // Resumes h (or its awaited child) if its wait is over. Returns true when h has finished.
    static bool Tick(Handle h, double time, double realtime, int64_t frame);
    // Runs h until it suspends or ends.
    static void Step(Handle h);
    static void DestroyChain(Handle h);

private:
    void Reset() {
        if (h_) DestroyChain(h_);
        h_ = {};
    }
    Handle h_;
};

// A number of seconds given as a float (0.1f) read as the decimal it was written as (0.1), so that
// float delays land on the frame that starts at their time instead of a frame later.
double ExactSeconds(double seconds);

// Awaitables. Wait uses scaled game time; WaitRealtime unscaled time.
// Awaiters are trivially destructible on purpose: g++ 12 destroys the captures of a non-trivial
// awaiter twice when a routine is destroyed while suspended on it. Until() hands its predicate over
// through a slot that the awaiter moves into the routine's promise.
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const;
    void await_suspend(Routine::Handle h);
    void await_resume() const {}
};
WaitAwaiter Wait(double seconds);
WaitAwaiter WaitRealtime(double seconds);
WaitAwaiter NextFrame();
// Until takes the predicate by reference so that no non-trivial temporary lives in the co_await
// expression (see above). A predicate that owns state (captures a shared_ptr by value) must be a named
// local: `auto ready = [p] { return p->done; }; co_await Until(ready);`. Captures of this or by reference
// are fine inline.
std::function<bool()>& PendingUntilPredicate();
template <typename F>
WaitAwaiter Until(F&& pred) {
    PendingUntilPredicate() = std::forward<F>(pred);
    return {WaitKind::Until, 0};
}

}  // namespace lh
