#pragma once
// A pedestrian: one of five looks (children 0 to 4), walks down the screen at 2 units a second,
// is happy for a moment at the far side ("Wall") and counts as a crossing; hit by a car it plays
// "Hit", and when that ends the level fails and it is removed.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Armature;

class StopCarLevelPlayer : public Behaviour {
public:
    static constexpr int kLooks = 5;
    static constexpr float kWalkSpeed = 2;

    // State, for tests.
    int ran() const { return _ran; }
    bool isPause() const { return _isPause; }
    bool isHit() const { return _isHit; }

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnCollisionEnter2D(const Collision2D& c) override;

private:
    void OnComplete(const std::string& name);

    int _ran = 0;
    Ref<Armature> _DB;
    bool _isPause = false;
    bool _isHit = false;  // "Hit" runs once: a car that bumps again does not restart it
};

}  // namespace lh
