/*
 * Builds tweens, changes their settings and carries them from a time to a written value. The
 * factories here end in Create, which registers the tween with Tweens; the settings then edit its
 * state through st(). Goto does a step: once the delay is over it captures the start value,
 * locates the loop, applies the eased value and runs the callbacks, with Finish last. Punches and
 * shakes differ only in that Capture builds a table of offsets, which ApplyAt adds to the start
 * value.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"

namespace lh {

namespace {

using Value = Tween::Value;

// The unused lanes are filled with zeros because ValueAt works out all four whatever the tween's
// dims.
Value V(float x) {
    return {x, 0, 0, 0};
}
Value V(Vec2 v) {
    return {v.x, v.y, 0, 0};
}
Value V(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}
Value V(Color c) {
    return {c.r, c.g, c.b, c.a};
}
Vec2 ToVec2(const Value& v) {
    return {v[0], v[1]};
}
Vec3 ToVec3(const Value& v) {
    return {v[0], v[1], v[2]};
}
Color ToColor(const Value& v) {
    return {v[0], v[1], v[2], v[3]};
}

// Shapes each punch or shake segment: fast at first, slowing into the segment's end. Halfway
// through, 0.75 of the way is done.
float OutQuad(float s) {
    return 1 - (1 - s) * (1 - s);
}

}  // namespace

// ---- factories ----

Tween::Tween(int dims, Getter get, Setter set, Value to, float duration)
    : set_(std::move(set)), get_(std::move(get)), arg_(to) {
    own_.dims = static_cast<uint8_t>(std::clamp(dims, 0, 4));
    own_.duration = std::max(0.0f, duration);
    // Without a setter apply stays null, and ApplyAt then writes nothing.
    if (set_) {
        own_.apply = &Tween::CallSetter;
        own_.applyTarget = this;
    }
}

Tween::~Tween() = default;

// Lets a std::function setter be called through the plain function pointer in TweenState;
// applyTarget is the tween itself.
void Tween::CallSetter(void* tween, const Value& v) {
    static_cast<Tween*>(tween)->set_(v);
}

TweenPtr Tween::Register(TweenPtr t) {
    // Stamped before Tweens::Add, so the tween enters the running set with its birth frame known.
    t->own_.bornFrame = Engine::Get().FrameIndex();
    Tweens::Add(t);
    return t;
}

TweenPtr Tween::Create(int dims, Getter get, Setter set, Value to, float duration) {
    // The constructor is private, which rules out std::make_shared; the shared_ptr must own the
    // tween before a setting calls shared_from_this.
    return Register(TweenPtr(new Tween(dims, std::move(get), std::move(set), to, duration)));
}

TweenPtr Tween::DelayedCall(float delay, Callback fn) {
    // The delay is passed as the duration, so a later SetDelay adds to it: DelayedCall(2,
    // fn)->SetDelay(1) calls fn after 3 seconds.
    auto t = Create(0, nullptr, nullptr, {}, delay);
    t->st().ease = Ease::Linear;
    t->onComplete_ = std::move(fn);
    return t;
}

// Both functions must be callable. Wrapped in lambdas, an empty one would still pass the null
// tests on get_ and set_ and throw when called.
TweenPtr Tween::To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return Create(
        1, [get = std::move(get)] { return V(get()); }, [set = std::move(set)](const Value& v) { set(v[0]); },
        V(to), duration);
}

TweenPtr Tween::ToVec2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration) {
    // The lambda needs lh::ToVec2, since the bare name would find this factory instead of the
    // converter.
    return Create(
        2, [get = std::move(get)] { return V(get()); },
        [set = std::move(set)](const Value& v) { set(lh::ToVec2(v)); }, V(to), duration);
}

TweenPtr Tween::ToVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
    return Create(
        3, [get = std::move(get)] { return V(get()); },
        [set = std::move(set)](const Value& v) { set(lh::ToVec3(v)); }, V(to), duration);
}

TweenPtr Tween::ToColor(std::function<Color()> get, std::function<void(Color)> set, Color to,
                        float duration) {
    return Create(
        4, [get = std::move(get)] { return V(get()); },
        [set = std::move(set)](const Value& v) { set(lh::ToColor(v)); }, V(to), duration);
}

TweenPtr Tween::ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float alpha,
                        float duration) {
    return Create(
        1, [get] { return V(get().a); },
        [get, set = std::move(set)](const Value& v) {
            // The colour is read again on each write, so changes made elsewhere to red, green and
            // blue during the fade survive.
            Color c = get();
            c.a = v[0];
            set(c);
        },
        V(alpha), duration);
}

// ---- settings ----

TweenState& Tween::st() {
    return slot_ >= 0 ? Tweens::At(slot_) : own_;
}

const TweenState& Tween::st() const {
    return slot_ >= 0 ? Tweens::At(slot_) : own_;
}

TweenPtr Tween::SetEase(Ease ease) {
    // Allowed in mid-run, but the value can jump: at half of a loop, going from Linear to OutQuad
    // moves the progress from 0.5 to 0.75.
    if (st().active) st().ease = ease;
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    // Fixed once the start is captured, because Goto subtracts the delay from the time and a
    // change would shift a running tween.
    if (st().active && !st().captured) st().delay = std::max(0.0f, seconds);
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    TweenState& h = st();
    if (h.active) {
        // Any negative count means endless and is stored as -1; 0 becomes 1.
        h.loops = loops < 0 ? -1 : std::max(1, loops);
        h.loopType = type;
    }
    return shared_from_this();
}

TweenPtr Tween::SetUpdate(bool unscaledTime) {
    if (st().active) st().unscaled = unscaledTime;
    return shared_from_this();
}

TweenPtr Tween::SetRelative(bool relative) {
    // Only Capture reads this flag, so it has no effect on a tween set up by From, which takes its
    // own argument.
    if (st().active && !st().captured) relative_ = relative;
    return shared_from_this();
}

TweenPtr Tween::From(bool relative) {
    if (!st().active || st().captured || st().shape != Shape::To || !get_ || !TargetAlive())
        return shared_from_this();
    // Marks the start and end as known, so Goto and Kill skip Capture and keep the values set
    // here.
    st().captured = true;
    // With a current value of 5 and a given 2, From() runs from 2 to 5 and From(true) from 7 to 5.
    Value cur = get_();
    Value start = arg_;
    for (size_t i = 0; i < cur.size(); ++i) {
        if (i >= st().dims)
            start[i] = cur[i] = 0;
        else if (relative)
            start[i] = cur[i] + arg_[i];
    }
    st().start = start;
    st().end = cur;
    // A relative turn is not wrapped, or a turn of 360 degrees or more would lose its full
    // circles.
    if (!relative) WrapStartToEnd();
    if (const TweenState& h = st(); h.apply) h.apply(h.applyTarget, st().start);
    return shared_from_this();
}

TweenPtr Tween::OnComplete(Callback fn) {
    if (st().active) onComplete_ = std::move(fn);
    return shared_from_this();
}

TweenPtr Tween::OnUpdate(Callback fn) {
    if (st().active) {
        onUpdate_ = std::move(fn);
        // The flag mirrors the callback inside the state, so the two must change together.
        st().hasOnUpdate = static_cast<bool>(onUpdate_);
    }
    return shared_from_this();
}

TweenPtr Tween::SetTarget(const Object* target) {
    // A null target clears both key and life; TargetAlive then holds for good.
    return SetTarget(static_cast<const void*>(target), target ? target->Life() : nullptr);
}

TweenPtr Tween::SetTarget(const void* key, std::shared_ptr<LifeToken> life) {
    if (st().active) {
        key_ = key;
        life_ = std::move(life);
        // The state has only a raw pointer; life_ shares ownership of the token and keeps that
        // pointer valid.
        st().life = life_.get();
    }
    return shared_from_this();
}

TweenPtr Tween::Pause() {
    // Kill does not look at this flag, so Kill(true) completes a paused tween too.
    st().paused = true;
    return shared_from_this();
}

TweenPtr Tween::Play() {
    st().paused = false;
    return shared_from_this();
}

// ---- running ----
// The user's code (getters, setters, callbacks) may make tweens, which can move the running array:
// a reference from st() is not held across such a call.

void Tween::Kill(bool complete) {
    if (!st().active) return;
    if (!complete || !TargetAlive()) {
        st().active = false;
        return;
    }
    // Completing during the delay reads the start value now, since the end may depend on it.
    if (!st().captured) Capture();
    const int loops = st().loops;
    // Lands on the end of the last loop, or of the current one when endless. With two yoyo loops
    // that is the start value.
    ApplyAt(loops < 0 ? st().completedLoops : loops - 1, 1.0);
    st().completedLoops = std::max(st().loops, st().completedLoops);
    Finish();
}

void Tween::Finish() {
    // Cleared before the callback runs, so a Kill from inside it returns at once.
    st().active = false;
    complete_ = true;
    if (onComplete_) {
        // Moved to a local so that it runs at most once and what it captured is released
        // afterwards, even a handle to this tween.
        Callback fn = std::move(onComplete_);
        onComplete_ = nullptr;
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("exception in a tween's completion callback: ") + e.what());
        } catch (...) {
            Log::Error("exception in a tween's completion callback: unknown exception");
        }
    }
}

void Tween::Goto(double t) {
    // The small tolerance lets a time that rounding left just short of the delay count as reached;
    // Locate raises the negative rest to 0.
    if (t < st().delay - 1e-9) return;
    if (!st().captured) Capture();
    const TweenState::Where w = st().Locate(t - st().delay);
    // With delay 0.5, duration 1 and 3 loops, t = 2.75 gives loop 2 at share 0.25, so two loops
    // are complete.
    st().completedLoops = w.finished ? st().loops : w.loop;
    ApplyAt(w.loop, w.s);
    // The setter or this callback may kill the tween, so active is tested again before each
    // further step.
    if (onUpdate_ && st().active) onUpdate_();
    if (w.finished && st().active) Finish();
}

void Tween::Capture() {
    Value start = (get_ && TargetAlive()) ? get_() : Value{};
    TweenState& h = st();
    // Clears lanes past dims that a getter may have filled; ValueAt relies on them being zero.
    for (size_t i = h.dims; i < start.size(); ++i) start[i] = 0;
    h.captured = true;
    h.start = start;
    if (h.shape == Shape::To) {
        h.end = arg_;
        for (size_t i = h.dims; i < start.size(); ++i) h.end[i] = 0;
        if (relative_)
            for (size_t i = 0; i < h.dims; ++i) h.end[i] = start[i] + arg_[i];
        else
            WrapStartToEnd();
    } else if (h.shape == Shape::Punch) {
        BuildPunch(vibrato_, elasticity_);
    } else {
        BuildShake(arg_, vibrato_, randomness_, fadeOut_);
    }
}

void Tween::WrapStartToEnd() {
    if (!shortestTurn_) return;
    TweenState& h = st();
    // The change in (-180, 180]; the tween still ends exactly on the given angle.
    float change = std::remainder(h.end[0] - h.start[0], 360.0f);
    // std::remainder can return -180 as well as 180; this makes each half turn go the positive
    // way.
    if (change <= -180.0f) change += 360.0f;
    // The start moves by whole turns, not the end: from 350 to 10 the change is 20, so it runs
    // from -10 to 10.
    h.start[0] = h.end[0] - change;
}

void Tween::BuildPunch(int vibrato, float elasticity) {
    // At least two segments, which also keeps the division by n - 1 below from being by zero.
    const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * st().duration));
    points_.assign(static_cast<size_t>(n), Value{});
    bounds_.assign(static_cast<size_t>(n), 0.0f);
    // Segment i lasts (i + 1) shares: the swings slow down as they fade.
    const float shares = static_cast<float>(n) * static_cast<float>(n + 1) / 2;
    float acc = 0;
    for (int i = 0; i < n; ++i) {
        acc += static_cast<float>(i + 1);
        bounds_[static_cast<size_t>(i)] = acc / shares;
        // Falls from 1 to 0, so the last point is the start value itself. For n = 4 the bounds are
        // 0.1, 0.3, 0.6 and 1, the decays 1, 2/3, 1/3 and 0.
        const float decay = static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);
        const float sign = (i % 2 == 0) ? 1.0f : -elasticity;
        for (size_t k = 0; k < st().dims; ++k) points_[static_cast<size_t>(i)][k] = arg_[k] * decay * sign;
    }
    // Removes the rounding error of the running sum, so that share 1 falls in the last segment.
    bounds_.back() = 1.0f;
}

void Tween::BuildShake(Value strength, int vibrato, float randomness, bool fadeOut) {
    const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * st().duration));
    points_.assign(static_cast<size_t>(n), Value{});
    bounds_.assign(static_cast<size_t>(n), 0.0f);
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < n; ++i) {
        bounds_[static_cast<size_t>(i)] = static_cast<float>(i + 1) / static_cast<float>(n);
        if (i == n - 1) break;  // the last segment returns to the start
        const float decay = fadeOut ? static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : 1.0f;
        Value& p = points_[static_cast<size_t>(i)];
        if (st().dims == 1) {
            // One axis: alternate sides, each swing a random part of the strength.
            const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
            // With a spread of 90 and a random value of 0.6 the swing has 0.7 of the strength; a
            // spread of 0 gives full swings.
            const float amount = 1.0f - Random::value() * spread / 180.0f;
            p[0] = strength[0] * decay * sign * amount;
        } else {
            // Turns back through the centre, give or take the spread; with 0 the shake stays on
            // one line.
            if (i > 0) angle += 180.0f + Random::Range(-spread, spread);
            const float rad = angle * kDeg2Rad;
            // Only x and y are shaken; a third lane keeps offset 0 whatever its strength.
            p[0] = std::cos(rad) * strength[0] * decay;
            p[1] = std::sin(rad) * strength[1] * decay;
        }
    }
    bounds_.back() = 1.0f;
}

Tween::Value Tween::ShapeOffset(float p) const {
    Value out{};
    if (points_.empty()) return out;
    // Eased progress can overshoot with back and elastic curves, but the table covers only 0 to 1.
    p = std::clamp(p, 0.0f, 1.0f);
    // Finds the first segment ending at or after p. With bounds 0.1, 0.3, 0.6 and 1, p = 0.2 is
    // halfway through segment 1, so q is 0.75; between offsets 1 and -2/3 that gives -0.25.
    size_t k = static_cast<size_t>(std::lower_bound(bounds_.begin(), bounds_.end(), p) - bounds_.begin());
    if (k >= points_.size()) k = points_.size() - 1;
    const float b0 = k == 0 ? 0.0f : bounds_[k - 1];
    const float b1 = bounds_[k];
    const float s = b1 > b0 ? (p - b0) / (b1 - b0) : 1.0f;
    const float q = OutQuad(std::clamp(s, 0.0f, 1.0f));
    for (size_t i = 0; i < st().dims; ++i) {
        const float from = k == 0 ? 0.0f : points_[k - 1][i];
        const float to = points_[k][i];
        out[i] = from + (to - from) * q;
    }
    return out;
}

void Tween::ApplyAt(int loop, double s) {
    const TweenState& h = st();
    if (!h.apply || h.dims == 0) return;
    const float e = h.Eased(loop, s);
    Value v;
    if (h.shape == Shape::To) {
        v = h.ValueAt(loop, e);
    } else {
        const Value off = ShapeOffset(e);
        v = h.start;
        // The loop number matters here only for yoyo's direction; Incremental adds nothing to a
        // punch or shake.
        for (size_t i = 0; i < h.dims; ++i) v[i] += off[i];
    }
    // v is a local copy and h is not used after this call, so the setter may make tweens that move
    // the array.
    h.apply(h.applyTarget, v);
}

}  // namespace lh
