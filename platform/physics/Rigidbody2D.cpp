/*
 * Keeps a body's settings and passes them to its Box2D body while the physics world it was
 * registered with exists. Setters store the value first, so it is kept without a body. Readers of
 * motion and pose ask the body and otherwise fall back to stored velocities or the transform.
 * Forces and torques first sync the world and do nothing without a body. Angles are in degrees
 * here and in radians in Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/physics/Box2DBridge.h"
#include "platform/physics/PhysicsWorld.h"

namespace lh {

using physics_bridge::B;

// A copy takes the settings; velocities and the place in the world are its own.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o) : Cloneable<Rigidbody2D, Component>(o), s_(o.s_) {}

Rigidbody2D::~Rigidbody2D() {
    if (PhysicsWorld* w = PhysicsWorld::ForGeneration(worldGen_)) w->Unregister(this);
}

// The body belongs to the world, so body_ may be used only while the world of that generation
// exists; afterwards the pointer would dangle.
b2Body* Rigidbody2D::Body() const {
    return PhysicsWorld::ForGeneration(worldGen_) ? body_ : nullptr;
}

// Pushes act on the mass of the current shapes: colliders added or changed since the last step
// must be in the body first.
b2Body* Rigidbody2D::SyncedBody() const {
    PhysicsWorld* w = PhysicsWorld::ForGeneration(worldGen_);
    if (!w || !body_) return nullptr;
    w->Sync();
    return body_;
}

void Rigidbody2D::OnAttach() {
    PhysicsWorld::Ensure().Register(this);
}

void Rigidbody2D::OnActiveChanged(bool activeInHierarchy) {
    if (b2Body* b = Body()) {
        // Sync compares versions, so this value makes it teleport the body even if the transform
        // has not changed since the last sync.
        if (activeInHierarchy) syncedVersion_ = ~0ull;  // take the transform as it is now
        b->SetEnabled(activeInHierarchy);
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    if (t == s_.type) return;
    s_.type = t;
    if (PhysicsWorld* w = PhysicsWorld::ForGeneration(worldGen_)) w->BodyTypeChanged(this);
}

Vec2 Rigidbody2D::velocity() const {
    if (b2Body* b = Body()) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    if (b2Body* b = Body()) b->SetLinearVelocity(B(v));
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* b = Body()) return b->GetAngularVelocity() * kRad2Deg;
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degPerSecond) {
    angularVelocity_ = degPerSecond;
    if (b2Body* b = Body()) b->SetAngularVelocity(degPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float g) {
    s_.gravityScale = g;
    if (b2Body* b = Body()) {
        b->SetGravityScale(g);
        // Box2D applies no gravity to a sleeping body, so it would not notice the new scale.
        b->SetAwake(true);
    }
}

void Rigidbody2D::SetMass(float m) {
    s_.mass = m;
    if (PhysicsWorld* w = PhysicsWorld::ForGeneration(worldGen_)) w->ApplyMass(this);
}

void Rigidbody2D::SetDrag(float d) {
    s_.drag = d;
    if (b2Body* b = Body()) b->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDrag(float d) {
    s_.angularDrag = d;
    if (b2Body* b = Body()) b->SetAngularDamping(d);
}

void Rigidbody2D::SetFreezeRotation(bool f) {
    s_.freezeRotation = f;
    if (b2Body* b = Body()) {
        b->SetFixedRotation(f);
        // SetFixedRotation makes Box2D recompute the mass from the fixtures' densities, so the
        // mass set here must be applied again.
        if (PhysicsWorld* w = PhysicsWorld::ForGeneration(worldGen_)) w->ApplyMass(this);
    }
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D m) {
    s_.sleepMode = m;
    if (b2Body* b = Body()) b->SetSleepingAllowed(m != RigidbodySleepMode2D::NeverSleep);
}

Vec2 Rigidbody2D::position() const {
    if (b2Body* b = Body()) return {b->GetPosition().x, b->GetPosition().y};
    Vec3 p = transform()->position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (b2Body* b = Body()) return b->GetAngle() * kRad2Deg;
    return transform()->rotationZ();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (b2Body* b = Body()) return {b->GetWorldCenter().x, b->GetWorldCenter().y};
    return position();
}

// An impulse of 6 on a dynamic body of mass 2 changes its velocity by 3 at once; a force of 6 over
// a 0.02 s step changes it by 0.06. Box2D ignores both for bodies that are not dynamic.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* b = SyncedBody();
    if (!b) return;
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulseToCenter(B(force), true);
    else
        b->ApplyForceToCenter(B(force), true);
}

// A push off the centre of mass also turns the body.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    b2Body* b = SyncedBody();
    if (!b) return;
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulse(B(force), B(worldPoint), true);
    else
        b->ApplyForce(B(force), B(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* b = SyncedBody();
    if (!b) return;
    if (mode == ForceMode2D::Impulse)
        b->ApplyAngularImpulse(torque, true);
    else
        b->ApplyTorque(torque, true);
}

// Without a body this is false, so IsAwake reads true.
bool Rigidbody2D::IsSleeping() const {
    b2Body* b = Body();
    return b && !b->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = Body()) b->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Box2D also clears the body's velocities and pending forces when it is put to sleep.
    if (b2Body* b = Body()) b->SetAwake(false);
}

}  // namespace lh
