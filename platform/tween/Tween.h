#pragma once
// Tweens: a value of a target (position, scale, rotation, a colour, any float behind a getter and a
// setter) driven from its start to an end over a duration, eased, after an optional delay, with loops.
//
//   Tween::Move(transform, {0, 2, 0}, 0.5f)->SetEase(Ease::OutBack)->SetDelay(0.2f)
//       ->SetLoops(2, LoopType::Yoyo)->OnComplete([] { ... });
//
// Every factory and setter returns a shared handle to the tween. The handle stays safe to call after
// the tween died (completed or killed): calls on a dead tween do nothing.
//
// Timing: tweens run in the engine's tween phase on scaled time (SetUpdate(true): unscaled). A tween
// first moves in the frame after the one it was made in, so a tween of length d made at frame-start
// time t ends in the frame that starts at t + d, like a Wait or an Invoke of d. The start value is read
// when the delay is over. A tween whose target is destroyed dies without touching it and without
// calling back.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Easing.h"

namespace lh {

// How a rotation tween gets from its start angle to the given one.
enum class RotatePath : uint8_t {
    Shortest,  // the short way round: from -20 (or 340) to 0 turns 20 degrees
    AsGiven,   // straight from the start value to the given one: from 0 to 360 turns once round
};

enum class LoopType : uint8_t {
    Restart,      // every loop runs from the start to the end
    Yoyo,         // every second loop runs back from the end to the start
    Incremental,  // every loop starts where the last one ended and adds the same change
};

// The part of a tween that every frame's step reads and writes. While a tween runs it sits, with those
// of the other running tweens, in one array that the tween pass walks in order; before it starts and
// after it died it sits in the tween itself.
struct TweenState {
    using Value = std::array<float, 4>;
    // Writes a value into the target; for transform tweens a plain function, for the rest a call to the
    // tween's setter.
    using Apply = void (*)(void* target, const Value& v);
    enum class Shape : uint8_t { To, Punch, Shake };

    const LifeToken* life = nullptr;  // the target's, while it has one
    Apply apply = nullptr;
    void* applyTarget = nullptr;
    double elapsed = 0;  // since it was made, the delay included
    int64_t bornFrame = 0;
    float delay = 0;
    float duration = 0;
    int loops = 1;
    int completedLoops = 0;
    Value start{};
    Value end{};
    bool active = true;
    bool paused = false;
    bool unscaled = false;
    bool captured = false;  // start and end are known (read when the delay is over)
    bool hasOnUpdate = false;
    Shape shape = Shape::To;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    uint8_t dims = 0;

    // Where the tween stands `lt` seconds after its delay: which loop, how far into it (0..1), and
    // whether it has run all its loops.
    struct Where {
        int loop;
        double s;
        bool finished;
    };
    Where Locate(double lt) const {
        const double d = duration;
        lt = std::max(lt, 0.0);
        if (loops >= 0 && lt >= loops * d - 1e-6) return {loops - 1, 1.0, true};
        if (d <= 0) return {0, 1.0, false};
        const double q = lt / d;
        const double whole = std::floor(q);
        int loop = static_cast<int>(whole);
        double s = q - whole;
        if (loops >= 0 && loop > loops - 1) {
            loop = loops - 1;
            s = 1;
        }
        return {loop, s, false};
    }
    // The eased progress of loop `loop` at share s (yoyo loops run back every second time).
    float Eased(int loop, double s) const {
        const bool backward = loopType == LoopType::Yoyo && (loop & 1) != 0;
        return Easing::Evaluate(ease, static_cast<float>(backward ? 1.0 - s : s));
    }
    // The value of a plain start-to-end tween at eased progress e of loop `loop`. The lanes past `dims`
    // of start and end are zero, so all four are worked out at once.
    Value ValueAt(int loop, float e) const {
        const float k = (loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f) + e;
        Value v;
        for (size_t i = 0; i < 4; ++i) v[i] = start[i] + (end[i] - start[i]) * k;
        return v;
    }
};

class Tween;
struct TransformProp;
using TweenPtr = std::shared_ptr<Tween>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    // Up to four floats: one for a float, two for a Vec2, three for a Vec3, four for a Color.
    using Value = std::array<float, 4>;
    using Getter = std::function<Value()>;
    using Setter = std::function<void(const Value&)>;
    using Callback = std::function<void()>;

    // ---- transforms (position and rotation in world space unless "Local"; scale is the local scale) ----
    static TweenPtr Move(Transform* t, Vec3 to, float duration);
    static TweenPtr MoveX(Transform* t, float to, float duration);
    static TweenPtr MoveY(Transform* t, float to, float duration);
    static TweenPtr LocalMove(Transform* t, Vec3 to, float duration);
    static TweenPtr LocalMoveX(Transform* t, float to, float duration);
    static TweenPtr LocalMoveY(Transform* t, float to, float duration);
    static TweenPtr Scale(Transform* t, Vec3 to, float duration);
    static TweenPtr Scale(Transform* t, float to, float duration);  // x and y (z stays)
    static TweenPtr ScaleX(Transform* t, float to, float duration);
    static TweenPtr ScaleY(Transform* t, float to, float duration);
    // Rotation about z in degrees, by default the short way round (at most half a turn); it ends on the
    // given angle. RotatePath::AsGiven turns straight from the current value to the given one (a world
    // angle reads in [0, 360)), for a turn of a full circle or more. A relative tween turns by the
    // given amount either way.
    static TweenPtr Rotate(Transform* t, float toDeg, float duration, RotatePath path = RotatePath::Shortest);
    static TweenPtr LocalRotate(Transform* t, float toDeg, float duration,
                                RotatePath path = RotatePath::Shortest);

    // Punches swing away from the start value by `punch` and back, max(2, int(vibrato x duration))
    // times with a decaying amplitude; elasticity (0..1) scales the backswings. They end exactly at the
    // start value.
    static TweenPtr PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1);
    static TweenPtr PunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static TweenPtr PunchRotation(Transform* t, float punchDeg, float duration, int vibrato = 10,
                                  float elasticity = 1);
    // Shakes jump between random offsets up to `strength` (randomness in degrees turns each new direction
    // away from the opposite of the last one); with fadeOut they decay. They end at the start value.
    static TweenPtr ShakePosition(Transform* t, float duration, Vec3 strength = {1, 1, 0}, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    static TweenPtr ShakePosition(Transform* t, float duration, float strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    static TweenPtr ShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);

    // ---- any value behind a getter and a setter (give it a target with SetTarget so it dies with it) ----
    static TweenPtr To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static TweenPtr ToVec2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
    static TweenPtr ToVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
    static TweenPtr ToColor(std::function<Color()> get, std::function<void(Color)> set, Color to,
                            float duration);
    // Only the alpha of a colour (fades).
    static TweenPtr ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float alpha,
                            float duration);
    static TweenPtr Punch(int dims, Getter get, Setter set, Value punch, float duration, int vibrato = 10,
                          float elasticity = 1);
    // The raw form every factory goes through.
    static TweenPtr Create(int dims, Getter get, Setter set, Value to, float duration);
    // Calls fn after `delay` seconds (a tween with nothing to drive; it completes after its duration).
    static TweenPtr DelayedCall(float delay, Callback fn);

    ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- settings (each returns this tween) ----
    TweenPtr SetEase(Ease ease);
    TweenPtr SetDelay(float seconds);
    // loops: how many times it runs (-1: for ever).
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on unscaled time (goes on under time scale 0).
    TweenPtr SetUpdate(bool unscaledTime);
    // The end value is the start value plus the given one.
    TweenPtr SetRelative(bool relative = true);
    // Runs from the given value to the current one: the target jumps to the given value at once.
    TweenPtr From(bool relative = false);
    TweenPtr OnComplete(Callback fn);
    TweenPtr OnUpdate(Callback fn);
    // The object the tween dies with; also the key Tweens::Kill(target) finds it by.
    TweenPtr SetTarget(const Object* target);
    TweenPtr SetTarget(const void* key, std::shared_ptr<LifeToken> life);

    // ---- control ----
    TweenPtr Pause();
    TweenPtr Play();
    // complete: jump to the end value and call OnComplete first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool IsActive() const { return st().active; }
    bool IsPlaying() const { return st().active && !st().paused; }
    bool IsComplete() const { return complete_; }
    float Duration() const { return st().duration; }
    float Delay() const { return st().delay; }
    double Elapsed() const { return st().elapsed; }  // since it was made, the delay included
    int Loops() const { return st().loops; }
    int CompletedLoops() const { return st().completedLoops; }
    Ease GetEase() const { return st().ease; }
    const void* target() const { return key_; }

private:
    using Shape = TweenState::Shape;
    Tween(int dims, Getter get, Setter set, Value to, float duration);

    friend class Tweens;
    static TweenPtr Register(TweenPtr t);
    // A transform tween: written through a plain function, keyed by the transform, dying with it.
    static TweenPtr OnTransform(Transform* t, const TransformProp& prop, Value to, float duration);
    static void CallSetter(void* tween, const Value& v);
    static TweenPtr AsPunch(TweenPtr t, int vibrato, float elasticity);
    static TweenPtr AsShake(TweenPtr t, int vibrato, float randomness, bool fadeOut);

    // The tween's state: in the running array while it runs, else its own.
    TweenState& st();
    const TweenState& st() const;
    // Applies the state at `t` seconds since the tween was made (the delay included).
    void Goto(double t);
    bool TargetAlive() const { return !life_ || life_->alive; }
    void Capture();
    // For a shortest-way rotation: the start re-expressed (by whole turns) within half a turn of the end.
    void WrapStartToEnd();
    void BuildPunch(int vibrato, float elasticity);
    void BuildShake(Value strength, int vibrato, float randomness, bool fadeOut);
    void ApplyAt(int loop, double s);
    Value ShapeOffset(float p) const;
    void Finish();

    int slot_ = -1;  // index in the running array, -1 when not in it
    TweenState own_;
    std::shared_ptr<LifeToken> life_;
    Setter set_;
    Getter get_;
    Callback onUpdate_;
    Callback onComplete_;
    Value arg_{};
    bool relative_ = false;
    bool complete_ = false;
    bool shortestTurn_ = false;  // an angle: the start is taken within half a turn of the end
    // Punch and shake: offsets from the start at the end of each segment, and each segment's end as a
    // share of the duration.
    std::vector<Value> points_;
    std::vector<float> bounds_;
    int vibrato_ = 10;
    float elasticity_ = 1;
    float randomness_ = 90;
    bool fadeOut_ = true;
    const void* key_ = nullptr;
};

}  // namespace lh
