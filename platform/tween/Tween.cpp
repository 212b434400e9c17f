#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/tween/Tweens.h"

namespace lh {

namespace {

using Value = Tween::Value;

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

float OutQuad(float s) {
    return 1 - (1 - s) * (1 - s);
}

// Plain writers into a transform, so that a transform tween's step calls no std::function.
Transform* T(void* p) {
    return static_cast<Transform*>(p);
}
template <void (Transform::*Set)(Vec3)>
void SetVec3(void* p, const Value& v) {
    (T(p)->*Set)({v[0], v[1], v[2]});
}
template <void (Transform::*Set)(float)>
void SetFloat(void* p, const Value& v) {
    (T(p)->*Set)(v[0]);
}
// One axis (0 = x, 1 = y) of a transform's vector property, the other axes left as they are.
template <Vec3 (Transform::*Get)() const, void (Transform::*Set)(Vec3), int Axis>
void SetAxis(void* p, const Value& v) {
    Vec3 cur = (T(p)->*Get)();
    (Axis == 0 ? cur.x : cur.y) = v[0];
    (T(p)->*Set)(cur);
}
void SetScaleXY(void* p, const Value& v) {
    T(p)->SetLocalScale({v[0], v[1], T(p)->localScale().z});
}

template <Vec3 (Transform::*Get)() const>
Tween::Getter GetVec3(Transform* t) {
    return [t] { return V((t->*Get)()); };
}
template <float (Transform::*Get)() const>
Tween::Getter GetFloat(Transform* t) {
    return [t] { return V((t->*Get)()); };
}
template <Vec3 (Transform::*Get)() const, int Axis>
Tween::Getter GetAxis(Transform* t) {
    return [t] {
        Vec3 v = (t->*Get)();
        return V(Axis == 0 ? v.x : v.y);
    };
}

}  // namespace

// A transform property a tween drives: how many values, how its start is read, how a value is written.
struct TransformProp {
    int dims;
    Tween::Getter (*get)(Transform*);
    TweenState::Apply apply;
};

namespace {

template <Vec3 (Transform::*Get)() const, void (Transform::*Set)(Vec3)>
constexpr TransformProp kVec3{3, &GetVec3<Get>, &SetVec3<Set>};
template <Vec3 (Transform::*Get)() const, void (Transform::*Set)(Vec3), int Axis>
constexpr TransformProp kAxis{1, &GetAxis<Get, Axis>, &SetAxis<Get, Set, Axis>};
template <float (Transform::*Get)() const, void (Transform::*Set)(float)>
constexpr TransformProp kFloat{1, &GetFloat<Get>, &SetFloat<Set>};

constexpr auto& kPosition = kVec3<&Transform::position, &Transform::SetPosition>;
constexpr auto& kLocalPosition = kVec3<&Transform::localPosition, &Transform::SetLocalPosition>;
constexpr auto& kScale = kVec3<&Transform::localScale, &Transform::SetLocalScale>;
constexpr TransformProp kScaleXY{2, &GetVec3<&Transform::localScale>, &SetScaleXY};
constexpr auto& kRotation = kFloat<&Transform::rotationZ, &Transform::SetRotationZ>;
constexpr auto& kLocalRotation = kFloat<&Transform::localRotationZ, &Transform::SetLocalRotationZ>;

}  // namespace

// ---- factories ----

Tween::Tween(int dims, Getter get, Setter set, Value to, float duration)
    : set_(std::move(set)), get_(std::move(get)), arg_(to) {
    own_.dims = static_cast<uint8_t>(std::clamp(dims, 0, 4));
    own_.duration = std::max(0.0f, duration);
    if (set_) {
        own_.apply = &Tween::CallSetter;
        own_.applyTarget = this;
    }
}

Tween::~Tween() = default;

void Tween::CallSetter(void* tween, const Value& v) {
    static_cast<Tween*>(tween)->set_(v);
}

TweenPtr Tween::Register(TweenPtr t) {
    t->own_.bornFrame = Engine::Get().FrameIndex();
    Tweens::Add(t);
    return t;
}

TweenPtr Tween::Create(int dims, Getter get, Setter set, Value to, float duration) {
    return Register(TweenPtr(new Tween(dims, std::move(get), std::move(set), to, duration)));
}

TweenPtr Tween::OnTransform(Transform* t, const TransformProp& prop, Value to, float duration) {
    TweenPtr tw(new Tween(prop.dims, t ? prop.get(t) : nullptr, nullptr, to, duration));
    if (t) {
        tw->own_.apply = prop.apply;
        tw->own_.applyTarget = t;
    }
    Register(tw);
    if (t) tw->SetTarget(t, t->gameObject()->Life());
    return tw;
}

TweenPtr Tween::DelayedCall(float delay, Callback fn) {
    auto t = Create(0, nullptr, nullptr, {}, delay);
    t->st().ease = Ease::Linear;
    t->onComplete_ = std::move(fn);
    return t;
}

TweenPtr Tween::Move(Transform* t, Vec3 to, float duration) {
    return OnTransform(t, kPosition, V(to), duration);
}

TweenPtr Tween::MoveX(Transform* t, float to, float duration) {
    return OnTransform(t, kAxis<&Transform::position, &Transform::SetPosition, 0>, V(to), duration);
}

TweenPtr Tween::MoveY(Transform* t, float to, float duration) {
    return OnTransform(t, kAxis<&Transform::position, &Transform::SetPosition, 1>, V(to), duration);
}

TweenPtr Tween::LocalMove(Transform* t, Vec3 to, float duration) {
    return OnTransform(t, kLocalPosition, V(to), duration);
}

TweenPtr Tween::LocalMoveX(Transform* t, float to, float duration) {
    return OnTransform(t, kAxis<&Transform::localPosition, &Transform::SetLocalPosition, 0>, V(to), duration);
}

TweenPtr Tween::LocalMoveY(Transform* t, float to, float duration) {
    return OnTransform(t, kAxis<&Transform::localPosition, &Transform::SetLocalPosition, 1>, V(to), duration);
}

TweenPtr Tween::Scale(Transform* t, Vec3 to, float duration) {
    return OnTransform(t, kScale, V(to), duration);
}

TweenPtr Tween::Scale(Transform* t, float to, float duration) {
    return OnTransform(t, kScaleXY, {to, to, 0, 0}, duration);
}

TweenPtr Tween::ScaleX(Transform* t, float to, float duration) {
    return OnTransform(t, kAxis<&Transform::localScale, &Transform::SetLocalScale, 0>, V(to), duration);
}

TweenPtr Tween::ScaleY(Transform* t, float to, float duration) {
    return OnTransform(t, kAxis<&Transform::localScale, &Transform::SetLocalScale, 1>, V(to), duration);
}

TweenPtr Tween::Rotate(Transform* t, float toDeg, float duration) {
    return OnTransform(t, kRotation, V(toDeg), duration);
}

TweenPtr Tween::LocalRotate(Transform* t, float toDeg, float duration) {
    return OnTransform(t, kLocalRotation, V(toDeg), duration);
}

TweenPtr Tween::AsPunch(TweenPtr t, int vibrato, float elasticity) {
    t->st().shape = Shape::Punch;
    t->st().ease = Ease::Linear;
    t->vibrato_ = vibrato;
    t->elasticity_ = std::clamp(elasticity, 0.0f, 1.0f);
    return t;
}

TweenPtr Tween::AsShake(TweenPtr t, int vibrato, float randomness, bool fadeOut) {
    t->st().shape = Shape::Shake;
    t->st().ease = Ease::Linear;
    t->vibrato_ = vibrato;
    t->randomness_ = randomness;
    t->fadeOut_ = fadeOut;
    return t;
}

TweenPtr Tween::Punch(int dims, Getter get, Setter set, Value punch, float duration, int vibrato,
                      float elasticity) {
    return AsPunch(Create(dims, std::move(get), std::move(set), punch, duration), vibrato, elasticity);
}

TweenPtr Tween::PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return AsPunch(OnTransform(t, kPosition, V(punch), duration), vibrato, elasticity);
}

TweenPtr Tween::PunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return AsPunch(OnTransform(t, kScale, V(punch), duration), vibrato, elasticity);
}

TweenPtr Tween::PunchRotation(Transform* t, float punchDeg, float duration, int vibrato, float elasticity) {
    return AsPunch(OnTransform(t, kLocalRotation, V(punchDeg), duration), vibrato, elasticity);
}

TweenPtr Tween::ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato, float randomness,
                              bool fadeOut) {
    return AsShake(OnTransform(t, kPosition, V(strength), duration), vibrato, randomness, fadeOut);
}

TweenPtr Tween::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                              bool fadeOut) {
    return ShakePosition(t, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

TweenPtr Tween::ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                              bool fadeOut) {
    return AsShake(OnTransform(t, kLocalRotation, V(strength), duration), vibrato, randomness, fadeOut);
}

TweenPtr Tween::To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return Create(
        1, [get = std::move(get)] { return V(get()); }, [set = std::move(set)](const Value& v) { set(v[0]); },
        V(to), duration);
}

TweenPtr Tween::ToVec2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration) {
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
    if (st().active) st().ease = ease;
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    if (st().active && !st().captured) st().delay = std::max(0.0f, seconds);
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    TweenState& h = st();
    if (h.active) {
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
    if (st().active && !st().captured) relative_ = relative;
    return shared_from_this();
}

TweenPtr Tween::From(bool relative) {
    if (!st().active || st().captured || st().shape != Shape::To || !get_ || !TargetAlive())
        return shared_from_this();
    st().captured = true;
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
    if (const TweenState& h = st(); h.apply) h.apply(h.applyTarget, start);
    return shared_from_this();
}

TweenPtr Tween::OnComplete(Callback fn) {
    if (st().active) onComplete_ = std::move(fn);
    return shared_from_this();
}

TweenPtr Tween::OnUpdate(Callback fn) {
    if (st().active) {
        onUpdate_ = std::move(fn);
        st().hasOnUpdate = static_cast<bool>(onUpdate_);
    }
    return shared_from_this();
}

TweenPtr Tween::SetTarget(const Object* target) {
    return SetTarget(static_cast<const void*>(target), target ? target->Life() : nullptr);
}

TweenPtr Tween::SetTarget(const void* key, std::shared_ptr<LifeToken> life) {
    if (st().active) {
        key_ = key;
        life_ = std::move(life);
        st().life = life_.get();
    }
    return shared_from_this();
}

TweenPtr Tween::Pause() {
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
    if (!st().captured) Capture();
    const int loops = st().loops;
    ApplyAt(loops < 0 ? st().completedLoops : loops - 1, 1.0);
    st().completedLoops = std::max(st().loops, st().completedLoops);
    Finish();
}

void Tween::Finish() {
    st().active = false;
    complete_ = true;
    if (onComplete_) {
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
    if (t < st().delay - 1e-9) return;
    if (!st().captured) Capture();
    const TweenState::Where w = st().Locate(t - st().delay);
    st().completedLoops = w.finished ? st().loops : w.loop;
    ApplyAt(w.loop, w.s);
    if (onUpdate_ && st().active) onUpdate_();
    if (w.finished && st().active) Finish();
}

void Tween::Capture() {
    Value start = (get_ && TargetAlive()) ? get_() : Value{};
    TweenState& h = st();
    for (size_t i = h.dims; i < start.size(); ++i) start[i] = 0;
    h.captured = true;
    h.start = start;
    if (h.shape == Shape::To) {
        h.end = arg_;
        for (size_t i = h.dims; i < start.size(); ++i) h.end[i] = 0;
        if (relative_)
            for (size_t i = 0; i < h.dims; ++i) h.end[i] = start[i] + arg_[i];
    } else if (h.shape == Shape::Punch) {
        BuildPunch(vibrato_, elasticity_);
    } else {
        BuildShake(arg_, vibrato_, randomness_, fadeOut_);
    }
}

void Tween::BuildPunch(int vibrato, float elasticity) {
    const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * st().duration));
    points_.assign(static_cast<size_t>(n), Value{});
    bounds_.assign(static_cast<size_t>(n), 0.0f);
    // Segment i lasts (i + 1) shares: the swings slow down as they fade.
    const float shares = static_cast<float>(n) * static_cast<float>(n + 1) / 2;
    float acc = 0;
    for (int i = 0; i < n; ++i) {
        acc += static_cast<float>(i + 1);
        bounds_[static_cast<size_t>(i)] = acc / shares;
        const float decay = static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);
        const float sign = (i % 2 == 0) ? 1.0f : -elasticity;
        for (size_t k = 0; k < st().dims; ++k) points_[static_cast<size_t>(i)][k] = arg_[k] * decay * sign;
    }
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
            const float amount = 1.0f - Random::value() * spread / 180.0f;
            p[0] = strength[0] * decay * sign * amount;
        } else {
            if (i > 0) angle += 180.0f + Random::Range(-spread, spread);
            const float rad = angle * kDeg2Rad;
            p[0] = std::cos(rad) * strength[0] * decay;
            p[1] = std::sin(rad) * strength[1] * decay;
        }
    }
    bounds_.back() = 1.0f;
}

Tween::Value Tween::ShapeOffset(float p) const {
    Value out{};
    if (points_.empty()) return out;
    p = std::clamp(p, 0.0f, 1.0f);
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
        for (size_t i = 0; i < h.dims; ++i) v[i] += off[i];
    }
    h.apply(h.applyTarget, v);
}

}  // namespace lh
