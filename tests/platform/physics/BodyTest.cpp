#include <gtest/gtest.h>

#include "platform/base/Time.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace lh::test {
namespace {

// Forces, impulses and torque act as F = m a over one 0.02 s step; mass is the body's own setting,
// not the collider's area.
TEST_F(PhysicsTest, ForcesImpulsesAndTorqueFollowTheBodyMass) {
    struct Case {
        const char* what;
        float mass;
        ForceMode2D mode;
        Vec2 force;
        Vec2 expectedVelocity;
    };
    const Case cases[] = {
        {"impulse", 2, ForceMode2D::Impulse, {4, 0}, {2, 0}},
        {"force for one step", 1, ForceMode2D::Force, {10, 0}, {0.2f, 0}},
        {"force on a heavy body", 4, ForceMode2D::Force, {0, 40}, {0, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* g = Box("body", {0, 0}, {3, 3}, BodyKind::Dynamic, false, false);
        auto* rb = g->GetComponent<Rigidbody2D>();
        rb->SetMass(c.mass);
        EXPECT_FLOAT_EQ(rb->mass(), c.mass);
        Physics2D::Simulate(0.02f);  // sleeping bodies must still take the push
        rb->Sleep();
        rb->AddForce(c.force, c.mode);
        Physics2D::Simulate(0.02f);
        EXPECT_NEAR(rb->velocity().x, c.expectedVelocity.x, 1e-4f);
        EXPECT_NEAR(rb->velocity().y, c.expectedVelocity.y, 1e-4f);
        Physics2D::Simulate(0.02f);  // forces last one step only
        EXPECT_NEAR(rb->velocity().x, c.expectedVelocity.x, 1e-4f);
        DestroyImmediate(g);
    }
    GameObject* wheel = Ball("wheel", {0, 0}, 0.5f);
    auto* rb = wheel->GetComponent<Rigidbody2D>();
    rb->SetAngularDrag(0);
    rb->AddTorque(1, ForceMode2D::Impulse);
    Physics2D::Simulate(0.02f);
    // I = m r^2 / 2 = 0.125: 8 rad/s counter-clockwise, and the transform turns with it.
    EXPECT_NEAR(rb->angularVelocity(), 8 * kRad2Deg, 0.5f);
    EXPECT_NEAR(wheel->transform()->rotationZ(), 8 * 0.02f * kRad2Deg, 0.1f);
}

TEST_F(PhysicsTest, BodyTypesGravityScaleAndTypeChanges) {
    GameObject* dyn = Box("dyn", {0, 0}, {1, 1}, BodyKind::Dynamic, false, false);
    GameObject* floating = Box("floating", {3, 0}, {1, 1}, BodyKind::Dynamic, false, false);
    GameObject* kin = Box("kin", {6, 0}, {1, 1}, BodyKind::Kinematic, false, false);
    GameObject* stat = Box("stat", {9, 0}, {1, 1}, BodyKind::Static, false, false);
    dyn->GetComponent<Rigidbody2D>()->SetGravityScale(1);
    kin->GetComponent<Rigidbody2D>()->SetVelocity({0, 1});
    kin->GetComponent<Rigidbody2D>()->SetAngularVelocity(90);
    stat->GetComponent<Rigidbody2D>()->SetVelocity({0, 1});
    Frames(60);
    EXPECT_NEAR(dyn->transform()->position().y, -4.9f, 0.3f);
    EXPECT_EQ(floating->transform()->position(), Vec3(3, 0, 0));
    EXPECT_NEAR(kin->transform()->position().y, 1.0f, 0.05f);  // velocity moves kinematic bodies
    EXPECT_NEAR(kin->transform()->rotationZ(), 90, 2);
    EXPECT_EQ(stat->transform()->position(), Vec3(9, 0, 0));
    // Time scale 0: no fixed steps, nothing moves.
    Time::SetTimeScale(0);
    const float y = dyn->transform()->position().y;
    Frames(10);
    EXPECT_EQ(dyn->transform()->position().y, y);
    Time::SetTimeScale(1);
    // Kinematic -> dynamic at run time: it starts to fall under gravity.
    auto* krb = kin->GetComponent<Rigidbody2D>();
    krb->SetBodyType(RigidbodyType2D::Dynamic);
    krb->SetGravityScale(1);
    krb->SetVelocity({});
    krb->SetAngularVelocity(0);
    Frames(30);
    EXPECT_LT(kin->transform()->position().y, 0.0f);
    // Dynamic -> static: it stops.
    dyn->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    const Vec3 at = dyn->transform()->position();
    Frames(10);
    EXPECT_EQ(dyn->transform()->position(), at);
}

TEST_F(PhysicsTest, CollidersFollowTheirTransformScaleOffsetAndLifecycle) {
    GameObject* g = GameObject::Create("g");
    g->transform()->SetLocalScale({2, 2, 1});
    auto* box = g->AddComponent<BoxCollider2D>();
    box->SetOffset({1, 0});
    EXPECT_TRUE(box->OverlapPoint({2.9f, 0.9f}));  // offset and size are scaled: x in [1, 3]
    EXPECT_FALSE(box->OverlapPoint({0.9f, 0}));
    Rect r = box->bounds();
    EXPECT_NEAR(r.x, 1, 1e-4f);
    EXPECT_NEAR(r.w, 2, 1e-4f);
    g->transform()->SetPosition({5, 0});
    g->transform()->SetRotationZ(90);
    EXPECT_TRUE(box->OverlapPoint({5, 1.9f}));  // moved and turned: the offset now points up
    g->transform()->SetLocalScale({1, 1, 1});
    EXPECT_FALSE(box->OverlapPoint({5, 1.9f}));
    // A zero scale (an object that pops in) has no shape until it grows.
    g->transform()->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(box->OverlapPoint({5, 1}));
    g->transform()->SetLocalScale({1, 1, 1});
    EXPECT_TRUE(box->OverlapPoint({5, 1}));
    // A concave outline keeps its notch.
    GameObject* l = GameObject::Create("L");
    auto* poly = l->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));
    // Disabled and destroyed colliders leave the world.
    box->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 1}), nullptr);
    box->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 1}), box);
    Destroy(box);
    Frames(1);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 1}), nullptr);
    EXPECT_TRUE(g->GetComponents<Collider2D>().empty());
}

TEST_F(PhysicsTest, BallsBounceOffEdgeWallsWithTheirMaterial) {
    GameObject* wall = GameObject::Create("floor");
    wall->AddComponent<EdgeCollider2D>()->SetPoints({{-5, 0}, {5, 0}});
    GameObject* ball = Ball("ball", {0, 2}, 0.25f, BodyKind::Dynamic, false, 1);
    ball->GetComponent<Collider2D>()->SetSharedMaterial({0.4f, 0.8f});
    float lowest = 10, highestAfter = -10;
    bool bounced = false;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        float y = ball->transform()->position().y;
        float vy = ball->GetComponent<Rigidbody2D>()->velocity().y;
        lowest = std::min(lowest, y);
        if (vy > 0) bounced = true;
        if (bounced) highestAfter = std::max(highestAfter, y);
    }
    EXPECT_GT(lowest, 0.2f);  // never through the wall
    EXPECT_TRUE(bounced);
    EXPECT_GT(highestAfter, 1.0f);  // a bounciness of 0.8 gives most of the height back
    // Every bounce is its own enter and exit.
    const int enters = Count("ball collision-enter floor"), exits = Count("ball collision-exit floor");
    EXPECT_GE(enters, 2) << Joined();
    EXPECT_TRUE(exits == enters || exits == enters - 1) << Joined();
}

TEST_F(PhysicsTest, InstantiatedBodiesSimulateOnTheirOwn) {
    GameObject* ball = Ball("ball", {0, 0}, 0.5f, BodyKind::Dynamic, false, 1);
    ball->GetComponent<Rigidbody2D>()->SetMass(3);
    GameObject* copy = Instantiate(ball, Vec3{5, 0, 0});
    auto* rb = copy->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->mass(), 3);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 1);
    EXPECT_FLOAT_EQ(copy->GetComponent<CircleCollider2D>()->radius(), 0.5f);
    Frames(30);
    EXPECT_NEAR(copy->transform()->position().x, 5, 1e-4f);
    EXPECT_NEAR(copy->transform()->position().y, ball->transform()->position().y, 1e-4f);
    EXPECT_LT(copy->transform()->position().y, -0.5f);
    EXPECT_EQ(Physics2D::OverlapPoint(copy->transform()->position()), copy->GetComponent<Collider2D>());
}

}  // namespace
}  // namespace lh::test
