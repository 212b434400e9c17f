/*
 * Runs the Box2D world of one engine: components register and leave here, and each step takes
 * transforms in, simulates, writes moved bodies back and then sends contact callbacks. While Box2D
 * works, its listener only updates pair records, so game code runs once the solver is done. A
 * generation number ties the single instance to its engine's hooks and to its components, and a
 * lookup with an outdated number finds nothing.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Profiler.h"
#include "platform/base/Time.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"

namespace lh {

using physics_bridge::B;
using physics_bridge::ColliderOf;
using physics_bridge::V;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Signals the world when the engine clears its hooks (the engine is going).
struct EngineSentinel {
    uint64_t gen;
    // The generation check in Release keeps the sentinel of an earlier world from tearing down a
    // later one.
    ~EngineSentinel() { PhysicsWorld::Release(gen); }
};

}  // namespace

// ---- Box2D callbacks: they only count, never call game code ----

class PhysicsWorld::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& w) : w_(w) {}
    void BeginContact(b2Contact* c) override { Count(c, +1); }
    void EndContact(b2Contact* c) override { Count(c, -1); }

private:
    // A collider may have several fixtures, so a pair counts touching fixture pairs and ends only
    // when the count is back at zero. Box2D also ends contacts when it destroys a fixture or body,
    // so this can run outside a step.
    void Count(b2Contact* c, int delta) {
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        if (!a || !b || a == b) return;
        const bool sensor = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        PairRec& r = w_.Bump(a, b, sensor, delta);
        if (delta > 0 && !sensor && r.count == 1) {
            // Called from the collision pass, before the solver: the velocities of the approach.
            Vec2 va = V(c->GetFixtureA()->GetBody()->GetLinearVelocity());
            Vec2 vb = V(c->GetFixtureB()->GetBody()->GetLinearVelocity());
            // Stored as the higher id's velocity minus the lower's, whichever fixture Box2D lists
            // first: with a = 7 and b = 3 it is va - vb.
            r.enterVelocity = a->physicsId() < b->physicsId() ? vb - va : va - vb;
        }
    }
    PhysicsWorld& w_;
};

class PhysicsWorld::Filter : public b2ContactFilter {
public:
    // Replaces Box2D's own category and mask filter with the layer matrix. The layers come from
    // built_, not from the game objects.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b) return false;
        return LayersCollide(a->built_.layer, b->built_.layer);
    }
};

// ---- lifetime ----

PhysicsWorld::PhysicsWorld(Engine& engine, uint64_t generation) : engine_(&engine), gen_(generation) {
    world_ = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    listener_ = std::make_unique<Listener>(*this);
    filter_ = std::make_unique<Filter>();
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
    matrixVersion_ = Physics2D::LayerMatrixVersion();
    // The temporary copied into the shared sentinel dies on this line and calls Release with this
    // generation. That does nothing, because Ensure stores the instance only after this
    // constructor returns.
    auto sentinel = std::make_shared<EngineSentinel>(EngineSentinel{generation});
    // The hooks share the sentinel and look the world up by generation instead of capturing this,
    // so a hook that outlives the world does nothing.
    engine.AddHook(Phase::Input, [sentinel] {
        ProfileScope prof(ProfSystem::Input);
        if (PhysicsWorld* w = ForGeneration(sentinel->gen)) w->PointerFrame();
    });
    engine.AddHook(Phase::PhysicsStep, [sentinel] {
        ProfileScope prof(ProfSystem::Physics);
        if (PhysicsWorld* w = ForGeneration(sentinel->gen)) w->Step(Time::fixedDeltaTime());
    });
}

PhysicsWorld::~PhysicsWorld() {
    // Normally every component is gone by now; anything left simply loses its world.
    CompactLists();
    // The gaps must be closed by now, since these loops use each entry without a null test.
    for (Collider2D* c : colliders_) {
        c->fixtures_.clear();
        c->ownBody_ = nullptr;
        c->attached_ = nullptr;
        c->worldGen_ = 0;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->body_ = nullptr;
        rb->colliders_.clear();
        rb->worldGen_ = 0;
    }
    // The world goes explicitly while the listener and filter still exist; by member order alone
    // it would be destroyed after them.
    world_->SetContactListener(nullptr);
    world_.reset();
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::Current();
    if (!e || !instance_ || instance_->engine_ != e) return nullptr;
    return instance_.get();
}

PhysicsWorld& PhysicsWorld::Ensure() {
    if (PhysicsWorld* w = Current()) return *w;
    Engine& e = Engine::Get();
    // The old world goes before the new one is built, so there are never two at once.
    instance_.reset();
    instance_ = std::make_unique<PhysicsWorld>(e, nextGen_++);
    return *instance_;
}

PhysicsWorld* PhysicsWorld::ForGeneration(uint64_t gen) {
    return (gen != 0 && instance_ && instance_->gen_ == gen) ? instance_.get() : nullptr;
}

void PhysicsWorld::Release(uint64_t gen) {
    if (instance_ && instance_->gen_ == gen) instance_.reset();
}

Vec2 PhysicsWorld::gravity() const {
    return V(world_->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 g) {
    world_->SetGravity(B(g));
    // Sleeping bodies are not simulated and would ignore the new gravity until something woke
    // them.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

bool PhysicsWorld::LayersCollide(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (static_cast<unsigned>(Physics2D::GetLayerCollisionMask(a)) >> b) & 1u;
}

// ---- registration ----

void PhysicsWorld::Register(Collider2D* c) {
    // Given once and kept on later registrations, so the callback order stays stable; 0 means no
    // id yet.
    if (c->id_ == 0) c->id_ = nextColliderId_++;
    c->worldGen_ = gen_;
    c->worldSlot_ = colliders_.size();
    colliders_.push_back(c);
}

void PhysicsWorld::Unregister(Collider2D* c) {
    // The order matters: destroying fixtures can still change pair records, and RemoveOverlapsOf
    // finds overlaps through those records, so the pairs are erased last. No exits are sent here.
    TakeOutOfWorld(c);
    RemoveOverlapsOf(c, false);
    ErasePairsOf(c->id_);
    if (c->worldSlot_ < colliders_.size() && colliders_[c->worldSlot_] == c) {
        colliders_[c->worldSlot_] = nullptr;
        listsHaveGaps_ = true;
    }
    c->worldGen_ = 0;
    c->wanted_ = false;
}

void PhysicsWorld::TakeOutOfWorld(Collider2D* c) {
    DestroyFixtures(c);
    if (c->ownBody_) {
        world_->DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
    }
    if (Rigidbody2D* rb = c->attached_) {
        auto& v = rb->colliders_;
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
        c->attached_ = nullptr;
        // The body lost some of its shapes, so its centre and inertia are worked out again for the
        // set mass.
        ApplyMass(rb);
    }
}

void PhysicsWorld::Enable(Collider2D* c) {
    c->wanted_ = true;
    c->dirty_ = true;
}

void PhysicsWorld::Disable(Collider2D* c) {
    c->wanted_ = false;
    c->dirty_ = true;
    // Fixtures and overlaps go first so that the pair counts are down before the exits are sent.
    // The exits come last because they run game code, which may destroy colliders.
    TakeOutOfWorld(c);
    RemoveOverlapsOf(c, true);
    SendExitsOf(c);
}

void PhysicsWorld::MarkDirty(Collider2D* c) {
    c->dirty_ = true;
}

void PhysicsWorld::Register(Rigidbody2D* rb) {
    rb->worldGen_ = gen_;
    Transform* t = rb->transform();
    b2BodyDef d;
    d.type = ToB2(rb->s_.type);
    Vec3 p = t->position();
    d.position = {p.x, p.y};
    d.angle = t->rotationZ() * kDeg2Rad;
    d.linearVelocity = B(rb->velocity_);
    d.angularVelocity = rb->angularVelocity_ * kDeg2Rad;
    d.gravityScale = rb->s_.gravityScale;
    d.linearDamping = rb->s_.drag;
    d.angularDamping = rb->s_.angularDrag;
    d.fixedRotation = rb->s_.freezeRotation;
    d.allowSleep = rb->s_.sleepMode != RigidbodySleepMode2D::NeverSleep;
    d.awake = rb->s_.sleepMode != RigidbodySleepMode2D::StartAsleep;
    d.enabled = rb->gameObject()->activeInHierarchy();
    rb->body_ = world_->CreateBody(&d);
    // Marks the body as in step with the transform it was just created from.
    rb->syncedVersion_ = t->Version();
    ApplyMass(rb);
    rb->worldSlot_ = bodies_.size();
    bodies_.push_back(rb);
    // Colliders on this object or below it may now belong to this body.
    reattachAll_ = true;
}

void PhysicsWorld::Unregister(Rigidbody2D* rb) {
    // Detaches by hand, because TakeOutOfWorld would erase from the list being walked. The
    // colliders are left dirty so they can find another body or become static.
    for (Collider2D* c : rb->colliders_) {
        DestroyFixtures(c);
        c->attached_ = nullptr;
        c->dirty_ = true;
    }
    rb->colliders_.clear();
    if (rb->body_) world_->DestroyBody(rb->body_);
    rb->body_ = nullptr;
    if (rb->worldSlot_ < bodies_.size() && bodies_[rb->worldSlot_] == rb) {
        bodies_[rb->worldSlot_] = nullptr;
        listsHaveGaps_ = true;
    }
    rb->worldGen_ = 0;
    reattachAll_ = true;
}

void PhysicsWorld::BodyTypeChanged(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b) return;
    b->SetType(ToB2(rb->s_.type));
    // Box2D recomputes the mass from the shapes when the type changes, so the set mass is applied
    // again.
    ApplyMass(rb);
    if (rb->s_.type != RigidbodyType2D::Static) b->SetAwake(true);
}

void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Box2D derives centre and inertia from the shapes, and the inertia is then scaled to the set
    // mass: shapes giving mass 2 and inertia 0.5 with a set mass of 6 give inertia 1.5.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    const float m = std::max(rb->s_.mass, 1e-4f);
    if (md.mass > 0) {
        md.I *= m / md.mass;  // about the body origin, so it scales with the mass
    } else {
        md.center.SetZero();
        // Without inertia, torques do not turn the body.
        md.I = 0;
    }
    md.mass = m;
    b->SetMassData(&md);
}

void PhysicsWorld::CompactLists() {
    if (!listsHaveGaps_) return;
    listsHaveGaps_ = false;
    size_t n = 0;
    // Compacts in place and keeps the order; n never passes the read position. From [A, null, C],
    // C moves to slot 1.
    for (Collider2D* c : colliders_)
        if (c) {
            c->worldSlot_ = n;
            colliders_[n++] = c;
        }
    colliders_.resize(n);
    n = 0;
    for (Rigidbody2D* rb : bodies_)
        if (rb) {
            rb->worldSlot_ = n;
            bodies_[n++] = rb;
        }
    bodies_.resize(n);
}

Rigidbody2D* PhysicsWorld::FindBody(const Collider2D* c) const {
    // A rigidbody not registered with this world is passed over and the search goes on upwards.
    for (const Transform* t = c->transform(); t; t = t->parent())
        if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>())
            if (rb->body_ && rb->worldGen_ == gen_) return rb;
    return nullptr;
}

// ---- the step ----

void PhysicsWorld::Step(float dt) {
    if (stepping_ || dt <= 0) return;
    // Sync comes first so that moves made by game code count in this step. Transforms are written
    // and overlaps compared before Dispatch, so callbacks see the new positions and both kinds of
    // contact go out together.
    Sync();
    stepping_ = true;
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    stepping_ = false;
    WriteBack();
    TrackOverlaps();
    Dispatch();
}

void PhysicsWorld::WriteBack() {
    CompactLists();
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        const Vec2 pos = V(b->GetPosition());
        const float angle = b->GetAngle();
        // A resting body is skipped to leave its transform's version alone, unless the transform
        // has changed since the last sync.
        if (pos.x == rb->writtenPos_.x && pos.y == rb->writtenPos_.y && angle == rb->writtenAngle_ &&
            rb->syncedVersion_ == rb->transform()->Version())
            continue;
        rb->writtenPos_ = pos;
        rb->writtenAngle_ = angle;
        Transform* t = rb->transform();
        t->SetPosition({pos.x, pos.y, t->position().z});
        t->SetRotationZ(angle * kRad2Deg);
        // Read after both writes; an older version would make the world's own move look like one
        // made by game code. The attached colliders moved along, so theirs are updated too.
        rb->syncedVersion_ = t->Version();
        for (Collider2D* c : rb->colliders_) c->syncedVersion_ = c->transform()->Version();
    }
}

}  // namespace lh
