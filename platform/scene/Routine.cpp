/*
 * Runs coroutines that pause on time, frames, predicates or other routines. Awaiting stores the
 * wait in the coroutine's promise; Tick later tests that wait and, once it is met, resumes the
 * body up to its next pause. An awaited routine hangs off its parent as a child and is ticked
 * through it.
 */
#include "platform/scene/Routine.h"

#include <charconv>

#include "platform/base/Log.h"
#include "platform/base/Time.h"

namespace lh {

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("a routine stopped with an exception: ") + e.what());
    } catch (...) {
        Log::Error("a routine stopped with an unknown exception");
    }
    // A failed routine counts as finished, so Tick reports it as done and does not resume it.
    done = true;
}

void Routine::Step(Handle h) {
    auto& p = h.promise();
    // The old wait is cleared before resuming because the body sets its next one during resume();
    // clearing afterwards would erase it.
    p.kind = WaitKind::None;
    p.pred = nullptr;
    h.resume();
}

void Routine::DestroyChain(Handle h) {
    while (h) {
        // The child handle lives in the promise, which goes away with the frame, so it is read
        // before destroy().
        Handle child = h.promise().child;
        h.promise().child = {};
        h.destroy();
        h = child;
    }
}

bool Routine::Tick(Handle h, double time, double realtime, int64_t frame) {
    auto& p = h.promise();
    if (p.done) return true;
    bool ready = false;
    switch (p.kind) {
        case WaitKind::None:
            ready = true;
            break;
        case WaitKind::Seconds:
            // The small slack lets a wait end on time despite rounding in the clock sums.
            ready = time >= p.wake - 1e-9;
            break;
        case WaitKind::Realtime:
            ready = realtime >= p.wake - 1e-9;
            break;
        case WaitKind::Frame:
            // Strictly later: a wait begun in frame 10 ends at frame 11, even if ticked again in
            // frame 10.
            ready = frame > p.frame;
            break;
        case WaitKind::Until:
            ready = !p.pred || p.pred();
            break;
        case WaitKind::Child:
            // The child advances first, and when it finishes the parent resumes within the same
            // tick.
            if (p.child && !Tick(p.child, time, realtime, frame)) return false;
            if (p.child) {
                p.child.destroy();
                p.child = {};
            }
            ready = true;
            break;
    }
    if (!ready) return false;
    Step(h);
    return p.done;
}

// The predicate of the Until() being awaited (set by Until, taken by the awaiter at once).
std::function<bool()>& PendingUntilPredicate() {
    static std::function<bool()> slot;
    return slot;
}

bool WaitAwaiter::await_ready() const {
    if (kind == WaitKind::Until) {
        auto& pending = PendingUntilPredicate();
        // A predicate that already holds, or an empty one, lets the coroutine carry on without
        // suspending.
        bool ready = !pending || pending();
        if (ready) pending = nullptr;
        return ready;
    }
    return false;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.kind = kind;
    switch (kind) {
        case WaitKind::Seconds:
            p.wake = Time::time() + seconds;
            break;
        case WaitKind::Realtime:
            p.wake = Time::realtimeSinceStartup() + seconds;
            break;
        case WaitKind::Frame:
            p.frame = Time::frameCount();
            break;
        case WaitKind::Until:
            p.pred = std::move(PendingUntilPredicate());
            // A moved-from std::function has an unspecified value, so the slot is emptied
            // explicitly.
            PendingUntilPredicate() = nullptr;
            break;
        default:
            break;
    }
}

double ExactSeconds(double seconds) {
    const auto f = static_cast<float>(seconds);
    if (static_cast<double>(f) != seconds) return seconds;  // a true double: keep it
    char buf[32];
    // to_chars writes the shortest text that reads back as the same float, so 0.1f, which widens
    // to about 0.1000000015, becomes "0.1" and is parsed as the double 0.1.
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = seconds;
    std::from_chars(buf, res.ptr, d);
    return d;
}

WaitAwaiter Wait(double seconds) {
    return {WaitKind::Seconds, ExactSeconds(seconds)};
}
WaitAwaiter WaitRealtime(double seconds) {
    return {WaitKind::Realtime, ExactSeconds(seconds)};
}
WaitAwaiter NextFrame() {
    return {WaitKind::Frame, 0};
}

}  // namespace lh
