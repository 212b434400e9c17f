/*
 * Box and Ball build objects in the current engine and, unless Box is told not to record, give
 * each a Recorder pointing at the fixture's log. Frames advances the engine, the callbacks append
 * their lines, and a test reads them back with Count or Joined. The query and layer settings are
 * static and would outlast the engine, so the destructor puts them back for the next test.
 */
#pragma once
// Shared helpers of the physics tests: a fresh engine per test, objects with bodies and colliders,
// and a behaviour that writes every contact callback it gets into one log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"

namespace lh::test {

using Log = std::vector<std::string>;

class Recorder : public Behaviour {
public:
    // Must be set before the first callback, since Add uses it unchecked; Box and Ball do so right
    // after adding the component.
    Log* log = nullptr;
    std::vector<Collision2D> collisions;
    void OnTriggerEnter2D(Collider2D* o) override { Add("trigger-enter", o->gameObject()); }
    void OnTriggerExit2D(Collider2D* o) override { Add("trigger-exit", o->gameObject()); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        collisions.push_back(c);
        Add("collision-enter", c.collider->gameObject());
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        // The collider can be null in an exit, and the line then names the other object "?".
        Add("collision-exit", c.collider ? c.collider->gameObject() : nullptr);
    }

private:
    void Add(const std::string& what, const GameObject* other) {
        // A ball entering a zone gives "ball trigger-enter zone": the owner of this recorder
        // first, the other object last.
        log->push_back(gameObject()->name() + " " + what + " " + (other ? other->name() : "?"));
    }
};

enum class BodyKind { None, Dynamic, Kinematic, Static };

class PhysicsTest : public ::testing::Test {
protected:
    Log log;  // outlives the engine: its teardown may still report exits
    Engine engine;

    // The body runs before the members are destroyed, so these resets happen while the engine
    // still exists.
    ~PhysicsTest() override {
        Physics2D::ResetLayerCollisions();
        LayerMask::ResetNames();
        Physics2D::queriesHitTriggers = true;
        Physics2D::queriesStartInColliders = true;
        Physics2D::pointerOverUI = nullptr;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    // Gives an object a body (none for BodyKind::None); dynamic bodies get no gravity unless asked.
    Rigidbody2D* AddBody(GameObject* g, BodyKind kind, float gravityScale = 0) {
        if (kind == BodyKind::None) return nullptr;
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->SetBodyType(kind == BodyKind::Dynamic     ? RigidbodyType2D::Dynamic
                        : kind == BodyKind::Kinematic ? RigidbodyType2D::Kinematic
                                                      : RigidbodyType2D::Static);
        rb->SetGravityScale(gravityScale);
        return rb;
    }
    // Size is the full extent: {1, 1} at x = 3 spans 2.5 to 3.5. Gravity scale is 0 even for a
    // dynamic box, so a test that wants it to fall sets the scale on the body itself.
    GameObject* Box(const std::string& name, Vec2 pos, Vec2 size, BodyKind kind = BodyKind::None,
                    bool trigger = false, bool record = true) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(pos);
        AddBody(g, kind);
        auto* c = g->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        if (record) g->AddComponent<Recorder>()->log = &log;
        return g;
    }
    // Unlike Box, a ball is dynamic by default and always records.
    GameObject* Ball(const std::string& name, Vec2 pos, float radius, BodyKind kind = BodyKind::Dynamic,
                     bool trigger = false, float gravityScale = 0) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(pos);
        AddBody(g, kind, gravityScale);
        auto* c = g->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        g->AddComponent<Recorder>()->log = &log;
        return g;
    }
    int Count(const std::string& line) const {
        int n = 0;
        // Only a whole line counts, so the text must match exactly, names included.
        for (const auto& l : log) n += l == line;
        return n;
    }
    std::string Joined() const {
        std::string s;
        for (const auto& l : log) s += l + "\n";
        return s;
    }
};

}  // namespace lh::test
