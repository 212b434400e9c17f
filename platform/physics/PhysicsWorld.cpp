#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Profiler.h"
#include "platform/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace lh {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kMinEdge = 2.0f * b2_linearSlop;
constexpr float kMinArea = 1e-5f;

b2Vec2 B(Vec2 v) {
    return {v.x, v.y};
}
Vec2 V(const b2Vec2& v) {
    return {v.x, v.y};
}
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}
bool IsConvex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if (Cross(b - a, c - b) < -1e-7f) return false;
    }
    return true;
}
bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Splits a simple outline into convex pieces Box2D accepts (at most 8 vertices, no slivers).
std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> pts) {
    std::vector<Vec2> clean;
    for (Vec2 p : pts)
        if (clean.empty() || Vec2::Distance(clean.back(), p) >= kMinEdge) clean.push_back(p);
    while (clean.size() > 1 && Vec2::Distance(clean.front(), clean.back()) < kMinEdge) clean.pop_back();
    std::vector<std::vector<Vec2>> out;
    if (clean.size() < 3) return out;
    float area = SignedArea(clean);
    if (std::fabs(area) < kMinArea) return out;
    if (area < 0) std::reverse(clean.begin(), clean.end());
    if (clean.size() <= b2_maxPolygonVertices && IsConvex(clean)) {
        out.push_back(std::move(clean));
        return out;
    }
    // Ear clipping.
    std::vector<Vec2> poly = clean;
    int guard = static_cast<int>(poly.size()) * static_cast<int>(poly.size());
    while (poly.size() > 3 && guard-- > 0) {
        const size_t n = poly.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
            if (Cross(b - a, c - b) <= 0) continue;  // reflex or flat
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                if (PointInTriangle(poly[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            if (std::fabs(Cross(b - a, c - a)) * 0.5f >= kMinArea) out.push_back({a, b, c});
            poly.erase(poly.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was found
    }
    if (poly.size() == 3 && std::fabs(SignedArea(poly)) >= kMinArea) out.push_back(poly);
    return out;
}

Affine ChainToOwner(const GameObject* go, const GameObject* owner) {
    Affine chain;
    for (const Transform* t = go->transform(); t && t != owner->transform(); t = t->parent()) {
        Vec3 p = t->localPosition(), s = t->localScale();
        chain = Affine::TRS({p.x, p.y}, t->localRotationZ(), {s.x, s.y}) * chain;
    }
    Vec3 s = owner->transform()->lossyScale();
    return Affine::TRS({0, 0}, 0, {s.x, s.y}) * chain;
}

bool SameAffine(const Affine& x, const Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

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
    ~EngineSentinel() { PhysicsWorld::Release(gen); }
};

bool ObjectLive(const GameObject* g) {
    return g && g->activeInHierarchy() && !g->IsPendingDestroy();
}

}  // namespace

// ---- Box2D callbacks: they only count, never call game code ----

class PhysicsWorld::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& w) : w_(w) {}
    void BeginContact(b2Contact* c) override { Count(c, +1); }
    void EndContact(b2Contact* c) override { Count(c, -1); }

private:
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
            r.enterVelocity = a->physicsId() < b->physicsId() ? vb - va : va - vb;
        }
    }
    PhysicsWorld& w_;
};

class PhysicsWorld::Filter : public b2ContactFilter {
public:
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
    auto sentinel = std::make_shared<EngineSentinel>(EngineSentinel{generation});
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
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

bool PhysicsWorld::LayersCollide(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (static_cast<unsigned>(Physics2D::GetLayerCollisionMask(a)) >> b) & 1u;
}

// ---- registration ----

void PhysicsWorld::Register(Collider2D* c) {
    if (c->id_ == 0) c->id_ = nextColliderId_++;
    c->worldGen_ = gen_;
    c->worldSlot_ = colliders_.size();
    colliders_.push_back(c);
}

void PhysicsWorld::Unregister(Collider2D* c) {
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
    rb->syncedVersion_ = t->Version();
    ApplyMass(rb);
    rb->worldSlot_ = bodies_.size();
    bodies_.push_back(rb);
    reattachAll_ = true;
}

void PhysicsWorld::Unregister(Rigidbody2D* rb) {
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
    ApplyMass(rb);
    if (rb->s_.type != RigidbodyType2D::Static) b->SetAwake(true);
}

void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    const float m = std::max(rb->s_.mass, 1e-4f);
    if (md.mass > 0) {
        md.I *= m / md.mass;  // about the body origin, so it scales with the mass
    } else {
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = m;
    b->SetMassData(&md);
}

void PhysicsWorld::CompactLists() {
    if (!listsHaveGaps_) return;
    listsHaveGaps_ = false;
    size_t n = 0;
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
    for (const Transform* t = c->transform(); t; t = t->parent())
        if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>())
            if (rb->body_ && rb->worldGen_ == gen_) return rb;
    return nullptr;
}

// ---- transforms -> bodies and fixtures ----

void PhysicsWorld::Sync() {
    CompactLists();
    if (uint64_t mv = Physics2D::LayerMatrixVersion(); mv != matrixVersion_) {
        matrixVersion_ = mv;
        for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b || !b->IsEnabled()) continue;
        const Transform* t = rb->transform();
        const uint64_t v = t->Version();
        if (v == rb->syncedVersion_) continue;
        rb->syncedVersion_ = v;
        Vec3 p = t->position();
        Teleport(b, {p.x, p.y}, t->rotationZ() * kDeg2Rad);
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (!c->wanted_) continue;
        const uint64_t v = c->transform()->Version();
        if (!c->dirty_ && !reattachAll_ && v == c->syncedVersion_) continue;
        c->dirty_ = false;
        c->syncedVersion_ = v;
        Refresh(c);
    }
    reattachAll_ = false;
}

void PhysicsWorld::Refresh(Collider2D* c) {
    GameObject* go = c->gameObject();
    Rigidbody2D* rb = FindBody(c);
    const bool reattach = rb != c->attached_ || (!rb && !c->ownBody_);
    if (reattach) {
        DestroyFixtures(c);
        if (Rigidbody2D* old = c->attached_) {
            auto& v = old->colliders_;
            v.erase(std::remove(v.begin(), v.end(), c), v.end());
            ApplyMass(old);
        }
        if (rb && c->ownBody_) {
            world_->DestroyBody(c->ownBody_);
            c->ownBody_ = nullptr;
        }
        c->attached_ = rb;
        if (rb) rb->colliders_.push_back(c);
    }
    b2Body* body = rb ? rb->body_ : c->ownBody_;
    if (!rb) {
        const Transform* t = go->transform();
        Vec3 p = t->position();
        const float angle = t->rotationZ() * kDeg2Rad;
        if (!body) {
            b2BodyDef d;
            d.type = b2_staticBody;
            d.position = {p.x, p.y};
            d.angle = angle;
            body = c->ownBody_ = world_->CreateBody(&d);
        } else if (V(body->GetPosition()) != Vec2{p.x, p.y} || body->GetAngle() != angle) {
            Teleport(body, {p.x, p.y}, angle);
        }
    }
    const GameObject* owner = rb ? rb->gameObject() : go;
    const Affine toBody = ChainToOwner(go, owner);
    const auto& built = c->built_;
    const bool same = SameAffine(built.toBody, toBody) && built.shapeVersion == c->shapeVersion_ &&
                      built.trigger == c->isTrigger_ && built.material == c->material_;
    if (!same || reattach) {
        DestroyFixtures(c);
        c->built_.layer = go->layer();
        BuildFixtures(c, body, toBody);
        c->built_.toBody = toBody;
        c->built_.shapeVersion = c->shapeVersion_;
        c->built_.trigger = c->isTrigger_;
        c->built_.material = c->material_;
        if (rb) ApplyMass(rb);
    } else if (built.layer != go->layer()) {
        c->built_.layer = go->layer();
        for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
}

void PhysicsWorld::DestroyFixtures(Collider2D* c) {
    for (b2Fixture* f : c->fixtures_) f->GetBody()->DestroyFixture(f);
    c->fixtures_.clear();
    c->built_.shapeVersion = ~0ull;
}

void PhysicsWorld::BuildFixtures(Collider2D* c, b2Body* body, const Affine& toBody) {
    const ColliderShape s = c->LocalShape();
    b2FixtureDef fd;
    fd.density = 1;
    fd.friction = c->material_.friction;
    fd.restitution = c->material_.bounciness;
    fd.isSensor = c->isTrigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    auto add = [&](const b2Shape& shape) {
        fd.shape = &shape;
        c->fixtures_.push_back(body->CreateFixture(&fd));
    };
    switch (s.kind) {
        case ColliderShape::Kind::Circle: {
            const float scale =
                std::max(Vec2{toBody.a, toBody.b}.Magnitude(), Vec2{toBody.c, toBody.d}.Magnitude());
            const float r = std::fabs(s.radius) * scale;
            if (r < 1e-4f) break;
            b2CircleShape cs;
            cs.m_p = B(toBody.Apply(s.center));
            cs.m_radius = r;
            add(cs);
            break;
        }
        case ColliderShape::Kind::Polygon: {
            std::vector<Vec2> pts;
            pts.reserve(s.points.size());
            for (Vec2 p : s.points) pts.push_back(toBody.Apply(p));
            for (const auto& piece : ConvexPieces(std::move(pts))) {
                b2Vec2 v[b2_maxPolygonVertices];
                for (size_t i = 0; i < piece.size(); ++i) v[i] = B(piece[i]);
                b2PolygonShape ps;
                ps.Set(v, static_cast<int32>(piece.size()));
                add(ps);
            }
            break;
        }
        case ColliderShape::Kind::Chain: {
            for (size_t i = 0; i + 1 < s.points.size(); ++i) {
                Vec2 a = toBody.Apply(s.points[i]), b = toBody.Apply(s.points[i + 1]);
                if (Vec2::Distance(a, b) < kMinEdge) continue;
                b2EdgeShape es;
                es.SetTwoSided(B(a), B(b));
                add(es);
            }
            break;
        }
    }
}

void PhysicsWorld::Teleport(b2Body* body, Vec2 pos, float angleRad) {
    body->SetTransform(B(pos), angleRad);
    if (body->GetType() == b2_staticBody)
        WakeOverlapping(body);
    else
        body->SetAwake(true);
}

void PhysicsWorld::WakeOverlapping(b2Body* body) {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) world_->QueryAABB(&waker, f->GetAABB(0));
}

// ---- the step ----

void PhysicsWorld::Step(float dt) {
    if (stepping_ || dt <= 0) return;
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
        if (pos.x == rb->writtenPos_.x && pos.y == rb->writtenPos_.y && angle == rb->writtenAngle_ &&
            rb->syncedVersion_ == rb->transform()->Version())
            continue;
        rb->writtenPos_ = pos;
        rb->writtenAngle_ = angle;
        Transform* t = rb->transform();
        t->SetPosition({pos.x, pos.y, t->position().z});
        t->SetRotationZ(angle * kRad2Deg);
        rb->syncedVersion_ = t->Version();
        for (Collider2D* c : rb->colliders_) c->syncedVersion_ = c->transform()->Version();
    }
}

// ---- queries ----

void PhysicsWorld::SortTopmost(std::vector<Collider2D*>& v) const {
    std::vector<std::pair<float, Collider2D*>> keyed;
    keyed.reserve(v.size());
    for (Collider2D* c : v) keyed.push_back({c->transform()->position().z, c});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
        if (x.first != y.first) return x.first < y.first;
        return x.second->id_ > y.second->id_;
    });
    for (size_t i = 0; i < v.size(); ++i) v[i] = keyed[i].second;
}

namespace {
bool Passes(const b2Fixture* f, const Collider2D* c, int mask) {
    if (f->IsSensor() && !Physics2D::queriesHitTriggers) return false;
    const int layer = c->gameObject()->layer();
    return layer < 0 || layer > 31 || ((static_cast<unsigned>(mask) >> layer) & 1u);
}
}  // namespace

std::vector<Collider2D*> PhysicsWorld::CollidersAtPoint(Vec2 p, int mask) {
    struct Query : b2QueryCallback {
        Vec2 p;
        int mask;
        std::vector<Collider2D*> out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !Passes(f, c, mask) || !f->TestPoint(B(p))) return true;
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
            return true;
        }
    } q;
    q.p = p;
    q.mask = mask;
    b2AABB box;
    box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
    box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
    world_->QueryAABB(&q, box);
    SortTopmost(q.out);
    return q.out;
}

std::vector<Collider2D*> PhysicsWorld::CollidersInCircle(Vec2 center, float radius, int mask) {
    b2CircleShape circle;
    circle.m_p = B(center);
    circle.m_radius = std::max(radius, 0.0f);
    struct Query : b2QueryCallback {
        const b2CircleShape* circle;
        int mask;
        std::vector<Collider2D*> out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !Passes(f, c, mask)) return true;
            b2Transform id;
            id.SetIdentity();
            if (!b2TestOverlap(circle, 0, f->GetShape(), 0, id, f->GetBody()->GetTransform())) return true;
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
            return true;
        }
    } q;
    q.circle = &circle;
    q.mask = mask;
    b2AABB box;
    box.lowerBound = {center.x - radius, center.y - radius};
    box.upperBound = {center.x + radius, center.y + radius};
    world_->QueryAABB(&q, box);
    SortTopmost(q.out);
    return q.out;
}

PhysicsWorld::RayResult PhysicsWorld::Raycast(Vec2 from, Vec2 to, int mask) {
    RayResult res;
    if ((to - from).SqrMagnitude() <= 0) return res;
    if (Physics2D::queriesStartInColliders) {
        auto inside = CollidersAtPoint(from, mask);
        if (!inside.empty()) {
            res.collider = inside.front();
            res.point = from;
            res.normal = -(to - from).Normalized();
            return res;
        }
    }
    struct Cast : b2RayCastCallback {
        int mask;
        RayResult* res;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !Passes(f, c, mask)) return -1;
            res->collider = c;
            res->point = V(point);
            res->normal = V(normal);
            res->fraction = fraction;
            return fraction;
        }
    } cast;
    cast.mask = mask;
    cast.res = &res;
    world_->RayCast(&cast, B(from), B(to));
    return res;
}

bool PhysicsWorld::ColliderContains(const Collider2D* c, Vec2 p) const {
    for (const b2Fixture* f : c->fixtures_)
        if (f->TestPoint(B(p))) return true;
    return false;
}

// ---- pointer events of world colliders ----

namespace {
void SendPointer(GameObject* g, const char* hook, void (Behaviour::*fn)()) {
    if (!ObjectLive(g)) return;
    std::vector<Ref<Behaviour>> to;
    for (auto& comp : g->components())
        if (auto* b = dynamic_cast<Behaviour*>(comp.get()); b && !dynamic_cast<Collider2D*>(b))
            to.emplace_back(b);
    for (auto& ref : to)
        if (Behaviour* b = ref.get(); b && b->isActiveAndEnabled())
            Behaviour::RunHook(b, hook, [b, fn] { (b->*fn)(); });
}
}  // namespace

Collider2D* PhysicsWorld::Topmost(Vec2 p) const {
    auto all = const_cast<PhysicsWorld*>(this)->CollidersAtPoint(p, Physics2D::kDefaultRaycastLayers);
    return all.empty() ? nullptr : all.front();
}

void PhysicsWorld::PointerFrame() {
    Sync();
    const Vec3 wp3 = Camera::main().ScreenToWorldPoint(Input::mousePosition());
    const Vec2 wp{wp3.x, wp3.y};
    const bool overUI = Physics2D::pointerOverUI && Physics2D::pointerOverUI();
    Collider2D* hit = overUI ? nullptr : Topmost(wp);
    Ref<GameObject> hitGo = hit ? hit->gameObject() : nullptr;
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    if (down) {
        pressed_ = hitGo;
        if (hitGo) SendPointer(hitGo.get(), "OnMouseDown", &Behaviour::OnMouseDown);
    }
    if (up) {
        Ref<GameObject> was = pressed_;
        pressed_ = nullptr;
        if (was) {
            if (was == hitGo) SendPointer(was.get(), "OnMouseUpAsButton", &Behaviour::OnMouseUpAsButton);
            if (was) SendPointer(was.get(), "OnMouseUp", &Behaviour::OnMouseUp);
        }
    } else if (!down && pressed_ && Input::GetMouseButton(0)) {
        SendPointer(pressed_.get(), "OnMouseDrag", &Behaviour::OnMouseDrag);
    }
    if (hitGo != hover_) {
        Ref<GameObject> old = hover_;
        hover_ = hitGo;
        if (old) SendPointer(old.get(), "OnMouseExit", &Behaviour::OnMouseExit);
        if (hitGo) SendPointer(hitGo.get(), "OnMouseEnter", &Behaviour::OnMouseEnter);
    }
}

}  // namespace lh
