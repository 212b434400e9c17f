#pragma once
// A bare Box2D world holding the bodies the engine's world holds now (same shapes, poses, body types,
// masses, velocities, gravity scales, sensors and layer filters), with no behaviours and no engine
// around it: stepping it gives the physics-only cost of a scene's bodies.
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

namespace lh::bench {

// Box2D filters have 16 bits; layers above 15 share bits with lower ones (the game uses fewer).
inline uint16_t LayerBit(int layer) {
    return static_cast<uint16_t>(1u << (layer & 15));
}

inline uint16_t LayerMask(int layer) {
    const int m = Physics2D::GetLayerCollisionMask(layer);
    uint16_t bits = 0;
    for (int l = 0; l < 32; ++l)
        if (m & (1 << l)) bits |= LayerBit(l);
    return bits;
}

struct Mirror {
    std::unique_ptr<b2World> world;
    int bodies = 0;
};

inline Mirror MirrorWorld() {
    Mirror out;
    out.world = std::make_unique<b2World>(b2Vec2(Physics2D::gravity().x, Physics2D::gravity().y));
    b2World& world = *out.world;
    GameObject::VisitAll(false, [&](const GameObject& g) {
        auto* col = g.GetComponent<Collider2D>();
        if (!col || !col->enabled() || !g.activeInHierarchy()) return true;
        Rigidbody2D* rb = col->attachedRigidbody();
        b2BodyDef bd;
        const Vec3 p = g.transform()->position();
        bd.position.Set(p.x, p.y);
        bd.angle = g.transform()->rotationZ() * b2_pi / 180;
        if (rb) {
            bd.type = rb->bodyType() == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                      : rb->bodyType() == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                     : b2_staticBody;
            bd.gravityScale = rb->gravityScale();
            const Vec2 v = rb->velocity();
            bd.linearVelocity.Set(v.x, v.y);
            bd.angularVelocity = rb->angularVelocity() * b2_pi / 180;
            bd.angularDamping = rb->angularDrag();
        }
        b2Body* body = world.CreateBody(&bd);
        const Vec3 sc = g.transform()->lossyScale();
        const ColliderShape shape = col->LocalShape();
        b2FixtureDef fd;
        fd.isSensor = col->isTrigger();
        fd.friction = col->friction();
        fd.density = 1;
        fd.filter.categoryBits = LayerBit(g.layer());
        fd.filter.maskBits = LayerMask(g.layer());
        std::vector<b2Vec2> pts;
        for (Vec2 q : shape.points) pts.emplace_back(q.x * sc.x, q.y * sc.y);
        b2CircleShape circle;
        b2PolygonShape poly;
        b2ChainShape chain;
        if (shape.kind == ColliderShape::Kind::Circle) {
            circle.m_p.Set(shape.center.x * sc.x, shape.center.y * sc.y);
            circle.m_radius = shape.radius * std::fabs(sc.x);
            fd.shape = &circle;
        } else if (shape.kind == ColliderShape::Kind::Polygon && pts.size() >= 3 &&
                   pts.size() <= b2_maxPolygonVertices) {
            poly.Set(pts.data(), static_cast<int32>(pts.size()));  // the hull of a concave outline
            fd.shape = &poly;
        } else if (pts.size() >= 2) {
            // Long outlines and open chains: segments, as the engine splits them.
            if (shape.kind == ColliderShape::Kind::Chain || pts.size() < 3)
                chain.CreateChain(pts.data(), static_cast<int32>(pts.size()), pts.front(), pts.back());
            else
                chain.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
            fd.shape = &chain;
        } else {
            world.DestroyBody(body);
            return true;
        }
        body->CreateFixture(&fd);
        if (rb && rb->bodyType() == RigidbodyType2D::Dynamic) {
            b2MassData md;
            body->GetMassData(&md);
            if (md.mass > 0 && md.I > 0) {  // chains carry no mass: Box2D's default then stands
                md.I *= rb->mass() / md.mass;
                md.mass = rb->mass();
                body->SetMassData(&md);
            }
        }
        ++out.bodies;
        return true;
    });
    return out;
}

}  // namespace lh::bench
