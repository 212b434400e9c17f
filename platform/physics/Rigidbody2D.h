#pragma once
// A 2D body: dynamic (simulated), kinematic (moved by velocity or by its transform) or static.
// Colliders on its object and on children without a body of their own attach to it.
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"

class b2Body;

namespace lh {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };

class Rigidbody2D : public Cloneable<Rigidbody2D, Component> {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& o);
    Rigidbody2D& operator=(const Rigidbody2D&) = delete;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return s_.type; }
    void SetBodyType(RigidbodyType2D t);
    bool isKinematic() const { return s_.type == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool k) { SetBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degPerSecond);
    float gravityScale() const { return s_.gravityScale; }
    void SetGravityScale(float g);
    float mass() const { return s_.mass; }
    void SetMass(float m);
    float drag() const { return s_.drag; }
    void SetDrag(float d);
    float angularDrag() const { return s_.angularDrag; }
    void SetAngularDrag(float d);
    bool freezeRotation() const { return s_.freezeRotation; }
    void SetFreezeRotation(bool f);
    RigidbodySleepMode2D sleepMode() const { return s_.sleepMode; }
    void SetSleepMode(RigidbodySleepMode2D m);

    // The body's pose (world position, rotation in degrees); the transform follows after each step.
    Vec2 position() const;
    float rotation() const;
    Vec2 worldCenterOfMass() const;

    // Force mode: applied over the next step (N). Impulse mode: an instant change of momentum (N s).
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    // Torque in N m (impulse mode: N m s); positive turns counter-clockwise.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void WakeUp();
    void Sleep();

protected:
    void OnAttach() override;
    void OnActiveChanged(bool activeInHierarchy) override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    b2Body* Body() const;
    b2Body* SyncedBody() const;
    struct Settings {
        RigidbodyType2D type = RigidbodyType2D::Dynamic;
        float gravityScale = 1;
        float mass = 1;
        float drag = 0;
        float angularDrag = 0.05f;
        bool freezeRotation = false;
        RigidbodySleepMode2D sleepMode = RigidbodySleepMode2D::StartAwake;
    } s_;
    Vec2 velocity_;  // used while there is no body
    float angularVelocity_ = 0;

    // World bookkeeping (owned by PhysicsWorld).
    uint64_t worldGen_ = 0;
    size_t worldSlot_ = 0;  // place in the world's body list
    b2Body* body_ = nullptr;
    uint64_t syncedVersion_ = ~0ull;
    Vec2 writtenPos_{1e30f, 1e30f};  // last pose written to the transform
    float writtenAngle_ = 0;
    std::vector<Collider2D*> colliders_;
};

}  // namespace lh
