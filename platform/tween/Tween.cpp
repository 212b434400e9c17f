#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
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

// A transform tween: keyed by the transform, dying with its object.
TweenPtr OnTransform(Transform* t, TweenPtr tw) {
    if (t) tw->SetTarget(t, t->gameObject()->Life());
    return tw;
}

// One axis (0 = x, 1 = y) of a transform's vector property, the other axes left as they are.
using Vec3Get = Vec3 (Transform::*)() const;
using Vec3Set = void (Transform::*)(Vec3);
TweenPtr AxisTween(Transform* t, Vec3Get get, Vec3Set set, int axis, float to, float duration) {
    auto pick = [axis](Vec3& v) -> float& { return axis == 0 ? v.x : v.y; };
    return OnTransform(t, Tween::Create(
                              1,
                              [t, get, pick] {
                                  Vec3 v = (t->*get)();
                                  return V(pick(v));
                              },
                              [t, get, set, pick](const Value& v) {
                                  Vec3 cur = (t->*get)();
                                  pick(cur) = v[0];
                                  (t->*set)(cur);
                              },
                              V(to), duration));
}

}  // namespace

// ---- factories ----

Tween::Tween(int dims, Getter get, Setter set, Value to, float duration)
    : dims_(std::clamp(dims, 0, 4)),
      duration_(std::max(0.0f, duration)),
      set_(std::move(set)),
      get_(std::move(get)),
      arg_(to) {}

Tween::~Tween() = default;

TweenPtr Tween::Register(TweenPtr t) {
    Engine& e = Engine::Get();
    t->bornFrame_ = e.FrameIndex();
    Tweens::Add(t);
    return t;
}

TweenPtr Tween::Create(int dims, Getter get, Setter set, Value to, float duration) {
    return Register(TweenPtr(new Tween(dims, std::move(get), std::move(set), to, duration)));
}

TweenPtr Tween::DelayedCall(float delay, Callback fn) {
    auto t = Create(0, nullptr, nullptr, {}, delay);
    t->ease_ = Ease::Linear;
    t->onComplete_ = std::move(fn);
    return t;
}

TweenPtr Tween::Move(Transform* t, Vec3 to, float duration) {
    return OnTransform(t, Create(
                              3, [t] { return V(t->position()); },
                              [t](const Value& v) { t->SetPosition(lh::ToVec3(v)); }, V(to), duration));
}

TweenPtr Tween::MoveX(Transform* t, float to, float duration) {
    return AxisTween(t, &Transform::position, &Transform::SetPosition, 0, to, duration);
}

TweenPtr Tween::MoveY(Transform* t, float to, float duration) {
    return AxisTween(t, &Transform::position, &Transform::SetPosition, 1, to, duration);
}

TweenPtr Tween::LocalMove(Transform* t, Vec3 to, float duration) {
    return OnTransform(t, Create(
                              3, [t] { return V(t->localPosition()); },
                              [t](const Value& v) { t->SetLocalPosition(lh::ToVec3(v)); }, V(to), duration));
}

TweenPtr Tween::LocalMoveX(Transform* t, float to, float duration) {
    return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, 0, to, duration);
}

TweenPtr Tween::LocalMoveY(Transform* t, float to, float duration) {
    return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, 1, to, duration);
}

TweenPtr Tween::Scale(Transform* t, Vec3 to, float duration) {
    return OnTransform(t, Create(
                              3, [t] { return V(t->localScale()); },
                              [t](const Value& v) { t->SetLocalScale(lh::ToVec3(v)); }, V(to), duration));
}

TweenPtr Tween::Scale(Transform* t, float to, float duration) {
    return OnTransform(t, Create(
                              2, [t] { return V(Vec2(t->localScale())); },
                              [t](const Value& v) {
                                  Vec3 s = t->localScale();
                                  t->SetLocalScale({v[0], v[1], s.z});
                              },
                              {to, to, 0, 0}, duration));
}

TweenPtr Tween::ScaleX(Transform* t, float to, float duration) {
    return AxisTween(t, &Transform::localScale, &Transform::SetLocalScale, 0, to, duration);
}

TweenPtr Tween::ScaleY(Transform* t, float to, float duration) {
    return AxisTween(t, &Transform::localScale, &Transform::SetLocalScale, 1, to, duration);
}

TweenPtr Tween::Rotate(Transform* t, float toDeg, float duration) {
    return OnTransform(t, Create(
                              1, [t] { return V(t->rotationZ()); },
                              [t](const Value& v) { t->SetRotationZ(v[0]); }, V(toDeg), duration));
}

TweenPtr Tween::LocalRotate(Transform* t, float toDeg, float duration) {
    return OnTransform(t, Create(
                              1, [t] { return V(t->localRotationZ()); },
                              [t](const Value& v) { t->SetLocalRotationZ(v[0]); }, V(toDeg), duration));
}

TweenPtr Tween::Punch(int dims, Getter get, Setter set, Value punch, float duration, int vibrato,
                      float elasticity) {
    auto t = Create(dims, std::move(get), std::move(set), punch, duration);
    t->shape_ = Shape::Punch;
    t->ease_ = Ease::Linear;
    t->vibrato_ = vibrato;
    t->elasticity_ = std::clamp(elasticity, 0.0f, 1.0f);
    return t;
}

TweenPtr Tween::PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return OnTransform(
        t, Punch(
               3, [t] { return V(t->position()); }, [t](const Value& v) { t->SetPosition(lh::ToVec3(v)); },
               V(punch), duration, vibrato, elasticity));
}

TweenPtr Tween::PunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return OnTransform(t, Punch(
                              3, [t] { return V(t->localScale()); },
                              [t](const Value& v) { t->SetLocalScale(lh::ToVec3(v)); }, V(punch), duration,
                              vibrato, elasticity));
}

TweenPtr Tween::PunchRotation(Transform* t, float punchDeg, float duration, int vibrato, float elasticity) {
    return OnTransform(
        t, Punch(
               1, [t] { return V(t->localRotationZ()); }, [t](const Value& v) { t->SetLocalRotationZ(v[0]); },
               V(punchDeg), duration, vibrato, elasticity));
}

TweenPtr Tween::ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato, float randomness,
                              bool fadeOut) {
    auto tw = Create(
        3, [t] { return V(t->position()); }, [t](const Value& v) { t->SetPosition(lh::ToVec3(v)); },
        V(strength), duration);
    tw->shape_ = Shape::Shake;
    tw->ease_ = Ease::Linear;
    tw->vibrato_ = vibrato;
    tw->randomness_ = randomness;
    tw->fadeOut_ = fadeOut;
    return OnTransform(t, tw);
}

TweenPtr Tween::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                              bool fadeOut) {
    return ShakePosition(t, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

TweenPtr Tween::ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                              bool fadeOut) {
    auto tw = Create(
        1, [t] { return V(t->localRotationZ()); }, [t](const Value& v) { t->SetLocalRotationZ(v[0]); },
        V(strength), duration);
    tw->shape_ = Shape::Shake;
    tw->ease_ = Ease::Linear;
    tw->vibrato_ = vibrato;
    tw->randomness_ = randomness;
    tw->fadeOut_ = fadeOut;
    return OnTransform(t, tw);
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

TweenPtr Tween::SetEase(Ease ease) {
    if (active_) ease_ = ease;
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    if (active_ && !captured_) delay_ = std::max(0.0f, seconds);
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    if (active_) {
        loops_ = loops < 0 ? -1 : std::max(1, loops);
        loopType_ = type;
    }
    return shared_from_this();
}

TweenPtr Tween::SetUpdate(bool unscaledTime) {
    if (active_) unscaled_ = unscaledTime;
    return shared_from_this();
}

TweenPtr Tween::SetRelative(bool relative) {
    if (active_ && !captured_) relative_ = relative;
    return shared_from_this();
}

TweenPtr Tween::From(bool relative) {
    if (!active_ || captured_ || shape_ != Shape::To || !get_ || !TargetAlive()) return shared_from_this();
    captured_ = true;
    Value cur = get_();
    start_ = arg_;
    if (relative)
        for (int i = 0; i < dims_; ++i) start_[i] = cur[i] + arg_[i];
    end_ = cur;
    if (set_) set_(start_);
    return shared_from_this();
}

TweenPtr Tween::OnComplete(Callback fn) {
    if (active_) onComplete_ = std::move(fn);
    return shared_from_this();
}

TweenPtr Tween::OnUpdate(Callback fn) {
    if (active_) onUpdate_ = std::move(fn);
    return shared_from_this();
}

TweenPtr Tween::SetTarget(const Object* target) {
    return SetTarget(static_cast<const void*>(target), target ? target->Life() : nullptr);
}

TweenPtr Tween::SetTarget(const void* key, std::shared_ptr<LifeToken> life) {
    if (active_) {
        key_ = key;
        life_ = std::move(life);
    }
    return shared_from_this();
}

TweenPtr Tween::Pause() {
    paused_ = true;
    return shared_from_this();
}

TweenPtr Tween::Play() {
    paused_ = false;
    return shared_from_this();
}

// ---- running ----

void Tween::Kill(bool complete) {
    if (!active_) return;
    if (!complete || !TargetAlive()) {
        active_ = false;
        return;
    }
    if (!captured_) Capture();
    if (loops_ < 0)
        ApplyAt(completedLoops_, 1.0);
    else
        ApplyAt(loops_ - 1, 1.0);
    completedLoops_ = std::max(loops_, completedLoops_);
    Finish();
}

void Tween::Finish() {
    active_ = false;
    complete_ = true;
    if (onComplete_) {
        Callback fn = std::move(onComplete_);
        onComplete_ = nullptr;
        fn();
    }
}

void Tween::Advance(double dt) {
    if (!active_ || paused_) return;
    if (!TargetAlive()) {
        active_ = false;
        return;
    }
    elapsed_ += dt;
    Goto(elapsed_);
}

void Tween::Goto(double t) {
    if (t < delay_ - 1e-9) return;
    if (!captured_) Capture();
    const double lt = t - delay_;
    const double d = duration_;
    bool finished;
    int loop;
    double s;
    if (loops_ >= 0 && lt >= loops_ * d - 1e-6) {
        finished = true;
        loop = loops_ - 1;
        s = 1;
    } else {
        finished = false;
        loop = d > 0 ? static_cast<int>(std::floor(lt / d)) : 0;
        s = d > 0 ? (lt - loop * d) / d : 1;
        if (loops_ >= 0) loop = std::min(loop, loops_ - 1);
    }
    completedLoops_ = finished ? loops_ : loop;
    ApplyAt(loop, s);
    if (onUpdate_ && active_) onUpdate_();
    if (finished && active_) Finish();
}

void Tween::Capture() {
    captured_ = true;
    start_ = (get_ && TargetAlive()) ? get_() : Value{};
    if (shape_ == Shape::To) {
        end_ = arg_;
        if (relative_)
            for (int i = 0; i < dims_; ++i) end_[i] = start_[i] + arg_[i];
    } else if (shape_ == Shape::Punch) {
        BuildPunch(vibrato_, elasticity_);
    } else {
        BuildShake(arg_, vibrato_, randomness_, fadeOut_);
    }
}

void Tween::BuildPunch(int vibrato, float elasticity) {
    const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration_));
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
        for (int k = 0; k < dims_; ++k)
            points_[static_cast<size_t>(i)][static_cast<size_t>(k)] =
                arg_[static_cast<size_t>(k)] * decay * sign;
    }
    bounds_.back() = 1.0f;
}

void Tween::BuildShake(Value strength, int vibrato, float randomness, bool fadeOut) {
    const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration_));
    points_.assign(static_cast<size_t>(n), Value{});
    bounds_.assign(static_cast<size_t>(n), 0.0f);
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < n; ++i) {
        bounds_[static_cast<size_t>(i)] = static_cast<float>(i + 1) / static_cast<float>(n);
        if (i == n - 1) break;  // the last segment returns to the start
        const float decay = fadeOut ? static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : 1.0f;
        Value& p = points_[static_cast<size_t>(i)];
        if (dims_ == 1) {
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
    for (int i = 0; i < dims_; ++i) {
        const float from = k == 0 ? 0.0f : points_[k - 1][static_cast<size_t>(i)];
        const float to = points_[k][static_cast<size_t>(i)];
        out[static_cast<size_t>(i)] = from + (to - from) * q;
    }
    return out;
}

void Tween::ApplyAt(int loop, double s) {
    if (!set_ || dims_ == 0) return;
    const bool backward = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    const float p = static_cast<float>(backward ? 1.0 - s : s);
    const float e = Easing::Evaluate(ease_, p);
    Value v{};
    if (shape_ == Shape::To) {
        const float steps = loopType_ == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
        for (int i = 0; i < dims_; ++i) {
            const float change = end_[static_cast<size_t>(i)] - start_[static_cast<size_t>(i)];
            v[static_cast<size_t>(i)] = start_[static_cast<size_t>(i)] + change * steps + change * e;
        }
    } else {
        Value off = ShapeOffset(e);
        for (int i = 0; i < dims_; ++i)
            v[static_cast<size_t>(i)] = start_[static_cast<size_t>(i)] + off[static_cast<size_t>(i)];
    }
    set_(v);
}

}  // namespace lh
