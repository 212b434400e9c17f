// Tweens on a transform's position, scale and rotation, and their punch and shake forms. Each writes
// the transform through a plain function (no std::function in the step) and is bound to the
// object's life, so a tween never outlives what it moves.
#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace lh {

namespace {

using Value = Tween::Value;

// A scalar travels in lane 0, where SetFloat and SetAxis read it back: V(90) gives {90, 0, 0, 0}.
Value V(float x) {
    return {x, 0, 0, 0};
}
Value V(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}

// Plain writers into a transform, so that a transform tween's step calls no std::function.
Transform* T(void* p) {
    // Valid only for a pointer that was stored as a Transform*, which is what OnTransform puts in
    // applyTarget. A pointer to any other type must not reach these writers.
    return static_cast<Transform*>(p);
}
// The setter is a template argument, so each instantiation is a separate captureless function
// whose address can be kept as a TweenState::Apply; the object comes in through p at each call.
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
    // The vector is read afresh on each step, not remembered from the start, so MoveX and MoveY
    // can run together on one transform without undoing each other. With a position of (1, 2, 3),
    // Axis 0 and v[0] = 5, the write is (5, 2, 3).
    Vec3 cur = (T(p)->*Get)();
    (Axis == 0 ? cur.x : cur.y) = v[0];
    (T(p)->*Set)(cur);
}
// Takes z from the transform at each step, so a uniform scale tween leaves the depth scale to
// whoever else sets it.
void SetScaleXY(void* p, const Value& v) {
    T(p)->SetLocalScale({v[0], v[1], T(p)->localScale().z});
}

template <Vec3 (Transform::*Get)() const>
Tween::Getter GetVec3(Transform* t) {
    // Holds the raw pointer and does not keep the transform alive, so the getter may be called
    // only while the transform exists.
    return [t] { return V((t->*Get)()); };
}
template <float (Transform::*Get)() const>
Tween::Getter GetFloat(Transform* t) {
    return [t] { return V((t->*Get)()); };
}
template <Vec3 (Transform::*Get)() const, int Axis>
Tween::Getter GetAxis(Transform* t) {
    // Returns the one axis in lane 0, matching where SetAxis looks for it; the pair must be
    // instantiated with the same Axis.
    return [t] {
        Vec3 v = (t->*Get)();
        return V(Axis == 0 ? v.x : v.y);
    };
}

}  // namespace

// A transform property a tween drives: how many values, how its start is read, how a value is written.
struct TransformProp {
    // The three fields must agree: get has to fill at least the first dims lanes, and apply must
    // not rely on lanes beyond them.
    int dims;
    Tween::Getter (*get)(Transform*);
    TweenState::Apply apply;
};

namespace {

// These are constants with static storage, so OnTransform can take them by reference, and each
// property costs one table entry however many tweens use it.
template <Vec3 (Transform::*Get)() const, void (Transform::*Set)(Vec3)>
constexpr TransformProp kVec3{3, &GetVec3<Get>, &SetVec3<Set>};
template <Vec3 (Transform::*Get)() const, void (Transform::*Set)(Vec3), int Axis>
constexpr TransformProp kAxis{1, &GetAxis<Get, Axis>, &SetAxis<Get, Set, Axis>};
template <float (Transform::*Get)() const, void (Transform::*Set)(float)>
constexpr TransformProp kFloat{1, &GetFloat<Get>, &SetFloat<Set>};

constexpr auto& kPosition = kVec3<&Transform::position, &Transform::SetPosition>;
constexpr auto& kLocalPosition = kVec3<&Transform::localPosition, &Transform::SetLocalPosition>;
constexpr auto& kScale = kVec3<&Transform::localScale, &Transform::SetLocalScale>;
// GetVec3 also puts z in lane 2, but with dims at 2 that lane is not part of the tween, and
// SetScaleXY does not read it.
constexpr TransformProp kScaleXY{2, &GetVec3<&Transform::localScale>, &SetScaleXY};
constexpr auto& kRotation = kFloat<&Transform::rotationZ, &Transform::SetRotationZ>;
constexpr auto& kLocalRotation = kFloat<&Transform::localRotationZ, &Transform::SetLocalRotationZ>;

}  // namespace

// Common path of the transform tweens here. The setter argument is null because writing goes
// through prop.apply. A null t still gives a registered, non-null tween, without getter, writer or
// target, so callers can use the result unchecked.
TweenPtr Tween::OnTransform(Transform* t, const TransformProp& prop, Value to, float duration) {
    TweenPtr tw(new Tween(prop.dims, t ? prop.get(t) : nullptr, nullptr, to, duration));
    if (t) {
        // Set before Register: Tweens::Add copies own_ into the running array, and a later change
        // to own_ would not reach the copy that the pass steps.
        tw->own_.apply = prop.apply;
        tw->own_.applyTarget = t;
    }
    Register(tw);
    // The life token is what Tweens::Pass tests before it calls apply; once it reads not alive,
    // the tween is dropped and the raw applyTarget is no longer touched.
    if (t) tw->SetTarget(t, t->gameObject()->Life());
    return tw;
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

// Unlike the Vec3 form this drives only x and y: Scale(t, 2, d) on a scale of (1, 1, 1) ends at
// (2, 2, 1).
TweenPtr Tween::Scale(Transform* t, float to, float duration) {
    return OnTransform(t, kScaleXY, {to, to, 0, 0}, duration);
}

TweenPtr Tween::ScaleX(Transform* t, float to, float duration) {
    return OnTransform(t, kAxis<&Transform::localScale, &Transform::SetLocalScale, 0>, V(to), duration);
}

TweenPtr Tween::ScaleY(Transform* t, float to, float duration) {
    return OnTransform(t, kAxis<&Transform::localScale, &Transform::SetLocalScale, 1>, V(to), duration);
}

TweenPtr Tween::Rotate(Transform* t, float toDeg, float duration, RotatePath path) {
    TweenPtr tw = OnTransform(t, kRotation, V(toDeg), duration);
    // OnTransform does not return null, even for a null t, so the flag can be set without a check.
    tw->shortestTurn_ = path == RotatePath::Shortest;
    return tw;
}

TweenPtr Tween::LocalRotate(Transform* t, float toDeg, float duration, RotatePath path) {
    TweenPtr tw = OnTransform(t, kLocalRotation, V(toDeg), duration);
    tw->shortestTurn_ = path == RotatePath::Shortest;
    return tw;
}

// Turns a finished To tween into a punch. The shape no longer being To, Tweens::Pass skips its
// inline step and sends each step through Tween::Goto, which can use the vibrato and elasticity
// kept on the tween itself.
TweenPtr Tween::AsPunch(TweenPtr t, int vibrato, float elasticity) {
    t->st().shape = Shape::Punch;
    t->st().ease = Ease::Linear;
    t->vibrato_ = vibrato;
    // Held to 0..1, so 1.4 is stored as 1; vibrato is stored as given.
    t->elasticity_ = std::clamp(elasticity, 0.0f, 1.0f);
    return t;
}

// Same conversion as AsPunch, with the shake's own settings; neither vibrato nor randomness is
// limited here.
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
    // The form for arbitrary values: it goes through Create with the caller's getter and setter,
    // so it has no transform writer and is not bound to an object here.
    return AsPunch(Create(dims, std::move(get), std::move(set), punch, duration), vibrato, elasticity);
}

// The punch vector is passed where a plain tween has its end value; AsPunch then changes the
// shape, so it is not a position to arrive at.
TweenPtr Tween::PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return AsPunch(OnTransform(t, kPosition, V(punch), duration), vibrato, elasticity);
}

TweenPtr Tween::PunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return AsPunch(OnTransform(t, kScale, V(punch), duration), vibrato, elasticity);
}

// Works on the local rotation, whereas Rotate drives rotationZ, so a parent's turn does not enter
// the values read and written.
TweenPtr Tween::PunchRotation(Transform* t, float punchDeg, float duration, int vibrato, float elasticity) {
    return AsPunch(OnTransform(t, kLocalRotation, V(punchDeg), duration), vibrato, elasticity);
}

TweenPtr Tween::ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato, float randomness,
                              bool fadeOut) {
    return AsShake(OnTransform(t, kPosition, V(strength), duration), vibrato, randomness, fadeOut);
}

TweenPtr Tween::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                              bool fadeOut) {
    // A single strength shakes in the plane only: 5 becomes (5, 5, 0), with no strength along z.
    return ShakePosition(t, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

TweenPtr Tween::ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                              bool fadeOut) {
    return AsShake(OnTransform(t, kLocalRotation, V(strength), duration), vibrato, randomness, fadeOut);
}

}  // namespace lh
