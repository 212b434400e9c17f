// Transforms to bodies and fixtures: each step begins by moving bodies whose transforms were set
// from outside and by rebuilding the fixtures of colliders that changed shape, size or owner.
// Outlines Box2D cannot take as they are are split into convex pieces here.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Box2DBridge.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace lh {

using physics_bridge::B;
using physics_bridge::V;

namespace {

// Corners closer than this are merged, and chain edges shorter than this are dropped. With Box2D's
// default slop of 0.005 it comes to 0.01 units.
constexpr float kMinEdge = 2.0f * b2_linearSlop;
constexpr float kMinArea = 1e-5f;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The square
// (0,0), (1,0), (1,1), (0,1) gives 1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}
// Expects a counter-clockwise outline, where each corner must turn left. The small tolerance lets
// flat corners through.
bool IsConvex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if (Cross(b - a, c - b) < -1e-7f) return false;
    }
    return true;
}
// Expects a counter-clockwise triangle; a point on the border counts as inside.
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
    // The convexity and ear tests take a left turn as convex, so a clockwise outline, such as one
    // mirrored by a negative scale, is turned round first.
    if (area < 0) std::reverse(clean.begin(), clean.end());
    if (clean.size() <= b2_maxPolygonVertices && IsConvex(clean)) {
        out.push_back(std::move(clean));
        return out;
    }
    // Ear clipping.
    std::vector<Vec2> poly = clean;
    // Each pass removes one corner or leaves the loop, so a pentagon needs two passes; the square
    // of the count is only a ceiling.
    int guard = static_cast<int>(poly.size()) * static_cast<int>(poly.size());
    // Take (0,0), (2,0), (0.5,0.5), (0,2). Corner 0 is no ear, since (0.5,0.5) lies in its
    // triangle. Corner 1 is one: (0,0), (2,0), (0.5,0.5) goes out with area 0.5, and the remaining
    // three corners form the second piece, also of area 0.5.
    while (poly.size() > 3 && guard-- > 0) {
        const size_t n = poly.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
            if (Cross(b - a, c - b) <= 0) continue;  // reflex or flat
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                // The ear's own corners lie on its border and would count as inside.
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                if (PointInTriangle(poly[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            // An ear that is too thin still leaves the outline, so clipping goes on, but it yields
            // no piece.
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

// Maps the collider's local space to the body's. The walk stops below the owner, whose position
// and rotation the body itself carries; Box2D bodies have no scale, so the owner's is put in here.
// A child at local x 1 under an owner scaled by 2 lands at x 2. For a collider on the owner itself
// only the scale remains.
Affine ChainToOwner(const GameObject* go, const GameObject* owner) {
    Affine chain;
    for (const Transform* t = go->transform(); t && t != owner->transform(); t = t->parent()) {
        Vec3 p = t->localPosition(), s = t->localScale();
        chain = Affine::TRS({p.x, p.y}, t->localRotationZ(), {s.x, s.y}) * chain;
    }
    Vec3 s = owner->transform()->lossyScale();
    return Affine::TRS({0, 0}, 0, {s.x, s.y}) * chain;
}

// Compares exactly, so even a tiny change of scale or offset leads to a rebuild.
bool SameAffine(const Affine& x, const Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

}  // namespace

// ---- transforms -> bodies and fixtures ----

void PhysicsWorld::Sync() {
    CompactLists();
    // Existing contacts were filtered under the old layer matrix; Refilter makes Box2D decide on
    // them again.
    if (uint64_t mv = Physics2D::LayerMatrixVersion(); mv != matrixVersion_) {
        matrixVersion_ = mv;
        for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
    // Bodies move before colliders are refreshed, so that fixtures rebuilt below are created at
    // the new pose.
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        // A disabled body is passed over without storing the version, so a move made meanwhile is
        // still noticed once it is enabled.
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
        // The dirty flag stays set here, so a change made while the collider is not wanted is
        // handled when it is wanted again.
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
    // The second half catches a collider that has no rigidbody and no static body of its own yet.
    const bool reattach = rb != c->attached_ || (!rb && !c->ownBody_);
    if (reattach) {
        // Must come before the own body is destroyed below: DestroyBody frees its fixtures, and
        // the pointers in fixtures_ would dangle.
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
    // A collider without a rigidbody sits on a static body of its own, placed at its transform. A
    // later move shifts that body and, if the scale is unchanged, keeps the fixtures.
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
    // This is a reference, so it already shows the version that DestroyFixtures reset above.
    const auto& built = c->built_;
    const bool same = SameAffine(built.toBody, toBody) && built.shapeVersion == c->shapeVersion_ &&
                      built.trigger == c->isTrigger_ && built.material == c->material_;
    if (!same || reattach) {
        DestroyFixtures(c);
        c->built_.layer = go->layer();
        BuildFixtures(c, body, toBody);
        // The record is written after the build because DestroyFixtures has just overwritten the
        // shape version in it.
        c->built_.toBody = toBody;
        c->built_.shapeVersion = c->shapeVersion_;
        c->built_.trigger = c->isTrigger_;
        c->built_.material = c->material_;
        if (rb) ApplyMass(rb);
    } else if (built.layer != go->layer()) {
        // A new layer changes only what the collider may touch, so the fixtures stay and are
        // filtered again.
        c->built_.layer = go->layer();
        for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
}

void PhysicsWorld::DestroyFixtures(Collider2D* c) {
    // Goes through each fixture's own body, so it does not matter which body the collider belongs
    // to by now.
    for (b2Fixture* f : c->fixtures_) f->GetBody()->DestroyFixture(f);
    c->fixtures_.clear();
    // Marks the record as stale, so that the next Refresh does not take the missing fixtures for
    // up to date.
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
    // CreateFixture copies the shape, so the local shapes below may go out of scope afterwards.
    auto add = [&](const b2Shape& shape) {
        fd.shape = &shape;
        c->fixtures_.push_back(body->CreateFixture(&fd));
    };
    switch (s.kind) {
        case ColliderShape::Kind::Circle: {
            // A circle cannot become an ellipse, so the larger axis scale wins: radius 0.5 under
            // scales 2 and 3 becomes 1.5.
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
            // Points are transformed before the split, because the length and area limits apply at
            // body scale and a mirroring scale reverses the winding.
            for (Vec2 p : s.points) pts.push_back(toBody.Apply(p));
            for (const auto& piece : ConvexPieces(std::move(pts))) {
                // The array is large enough because ConvexPieces returns only triangles or
                // outlines within Box2D's vertex limit.
                b2Vec2 v[b2_maxPolygonVertices];
                for (size_t i = 0; i < piece.size(); ++i) v[i] = B(piece[i]);
                b2PolygonShape ps;
                ps.Set(v, static_cast<int32>(piece.size()));
                add(ps);
            }
            break;
        }
        case ColliderShape::Kind::Chain: {
            // The chain is open: four points give three edges, and fewer than two give none.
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
    // A static body is never awake itself, and SetTransform wakes nobody, so sleeping dynamic
    // bodies at its new place must be woken or they would ignore it.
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
    // Child 0 covers the whole fixture, since circles, polygons and two-sided edges have a single
    // child. Boxes are compared, not exact shapes, so close neighbours may wake too.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) world_->QueryAABB(&waker, f->GetAABB(0));
}

}  // namespace lh
