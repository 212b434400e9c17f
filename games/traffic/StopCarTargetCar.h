#pragma once
// A car: drives along its up vector, brakes at the stop line or behind a car ahead (front sensor,
// its second box collider), starts again 0.6 s after the way clears, shows its impatience sign
// (child 1) after 7.5 s of standing, and leaves at a "Wall". A crash with another car fails the level.
// A car whose front is already over the stop line when the line comes on drives on: braking there
// would leave it standing on the crossing, in the children's way.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Armature;
class BoxCollider2D;

class StopCarTargetCar : public Behaviour {
public:
    // Starts again 0.6 s later.
    void SetMove();
    void SetSpeed(float speed) { _speed = speed; }
    // Whether leaving the screen with the front sensor on counts as a crossing (the mini-game's cars);
    // the story counts its children only.
    void SetCountsWhenLeaving(bool counts) { _countsWhenLeaving = counts; }
    // Brakes, once until the car moves again.
    void Impact();

    static constexpr float kRestartDelay = 0.6f;
    static constexpr float kSignTime = 15;  // _time counts double: 7.5 s of standing
    // How far (world units) the body's front may reach past the near side of the stop line and the
    // car still stops for it: a frame's travel at any speed, and the car still stays off the zebra.
    static constexpr float kOverLine = 0.4f;

    // State, for the scene's diagnostics and tests.
    bool ismove() const { return _ismove; }
    float speed() const { return _speed; }
    float standing() const { return _time; }
    bool impactbool() const { return _impactbool; }
    // The front sensor, when the car has one; whether it is on.
    BoxCollider2D* frontSensor() const;
    bool frontSensorOn() const;

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
    void OnCollisionEnter2D(const Collision2D& c) override;

private:
    void ShowSign(bool show);
    void Leave();
    void Hold();
    // Whether the body's front is more than kOverLine past the near side of the stop line `line`.
    bool OverLine(const Collider2D* line) const;

    bool _ismove = true;
    float _speed = 2;
    bool _impactbool = true;
    float _time = 0;
    Ref<Armature> _child;
    bool _leaving = false;
    bool _countsWhenLeaving = true;
    // Counts the stops: a restart scheduled before the latest stop does not run (a stop line switched
    // off and on again within 0.6 s keeps the car standing).
    int _holds = 0;
};

}  // namespace lh
