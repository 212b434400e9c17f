#pragma once
// A car: drives along its up vector, brakes at the stop line or behind a car ahead (front sensor,
// its second box collider), starts again 0.6 s after the way clears, shows its impatience sign
// (child 1) after 7.5 s of standing, and leaves at a "Wall". A crash with another car fails the level.
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace lh {

class Armature;
class BoxCollider2D;

class StopCarTargetCar : public Behaviour {
public:
    // Starts again 0.6 s later.
    void SetMove();
    void SetSpeed(float speed) { _speed = speed; }
    // Brakes, once until the car moves again.
    void Impact();

    static constexpr float kRestartDelay = 0.6f;
    static constexpr float kSignTime = 15;  // _time counts double: 7.5 s of standing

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

    bool _ismove = true;
    float _speed = 2;
    bool _impactbool = true;
    float _time = 0;
    Ref<Armature> _child;
    bool _leaving = false;
};

}  // namespace lh
