#pragma once
// A bare Box2D world holding the bodies and fixtures the engine's own Box2D world holds now, with no
// behaviours and no engine around it: stepping it gives the physics-only cost of a scene's bodies.
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

namespace lh::bench {

struct Mirror {
    std::unique_ptr<b2World> world;
    int bodies = 0;
};

// A copy of the engine's own Box2D world as it is now: every body with its type, pose, velocities,
// damping, gravity scale, mass and awake state (sleeping bodies stay asleep), every fixture with its
// shape, density, friction, restitution, sensor flag and filter. Stepped raw, with no contact listener
// and nothing synced around it, it is the physics-only cost of the scene's bodies.
inline Mirror MirrorWorld() {
    Mirror out;
    PhysicsWorld* engine = PhysicsWorld::Current();
    if (engine && engine->box2d() == nullptr) engine = nullptr;
    const b2World* src = engine ? engine->box2d() : nullptr;
    out.world = std::make_unique<b2World>(src ? src->GetGravity() : b2Vec2(0, -9.81f));
    if (!src) return out;
    b2World& world = *out.world;
    world.SetAllowSleeping(src->GetAllowSleeping());
    for (const b2Body* from = src->GetBodyList(); from; from = from->GetNext()) {
        if (!from->GetFixtureList()) continue;
        b2BodyDef bd;
        bd.type = from->GetType();
        bd.position = from->GetPosition();
        bd.angle = from->GetAngle();
        bd.linearVelocity = from->GetLinearVelocity();
        bd.angularVelocity = from->GetAngularVelocity();
        bd.linearDamping = from->GetLinearDamping();
        bd.angularDamping = from->GetAngularDamping();
        bd.allowSleep = from->IsSleepingAllowed();
        bd.awake = from->IsAwake();
        bd.fixedRotation = from->IsFixedRotation();
        bd.bullet = from->IsBullet();
        bd.enabled = from->IsEnabled();
        bd.gravityScale = from->GetGravityScale();
        b2Body* body = world.CreateBody(&bd);
        for (const b2Fixture* f = from->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            body->CreateFixture(&fd);
        }
        b2MassData md;
        from->GetMassData(&md);
        if (bd.type == b2_dynamicBody) body->SetMassData(&md);
        if (!bd.awake) body->SetAwake(false);
        ++out.bodies;
    }
    return out;
}

}  // namespace lh::bench
