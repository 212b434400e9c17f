#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsFixture.h"

namespace lh::test {
namespace {

// A mover crosses a target from x = -3 to x = +3; every pair kind the games use must report one enter
// and one exit on both objects, and the pairs the engine does not report must stay silent.
TEST_F(PhysicsTest, ContactMatrixReportsOneEnterAndOneExitOnBothSides) {
    enum class Move { Velocity, Transform };
    struct Case {
        const char* what;
        BodyKind mover;
        bool moverTrigger;
        Move move;
        bool restFirst;  // stand still long enough for a dynamic body to fall asleep
        BodyKind target;
        bool targetTrigger;
        bool reported;
    };
    const Case cases[] = {
        {"dynamic sensor by velocity vs static", BodyKind::Dynamic, true, Move::Velocity, false,
         BodyKind::None, false, true},
        {"sleeping dynamic sensor moved by transform vs static", BodyKind::Dynamic, true, Move::Transform,
         true, BodyKind::None, false, true},
        {"kinematic sensor by velocity vs static", BodyKind::Kinematic, true, Move::Velocity, false,
         BodyKind::None, false, true},
        {"kinematic solid by transform vs static trigger", BodyKind::Kinematic, false, Move::Transform, false,
         BodyKind::None, true, true},
        {"held (static body) trigger by transform vs static", BodyKind::Static, true, Move::Transform, false,
         BodyKind::None, false, true},
        {"held trigger by transform vs kinematic", BodyKind::Static, true, Move::Transform, false,
         BodyKind::Kinematic, false, true},
        {"kinematic trigger vs kinematic trigger", BodyKind::Kinematic, true, Move::Velocity, false,
         BodyKind::Kinematic, true, true},
        {"dynamic trigger vs resting dynamic trigger", BodyKind::Dynamic, true, Move::Velocity, false,
         BodyKind::Dynamic, true, true},
        {"dynamic sensor vs static trigger", BodyKind::Dynamic, true, Move::Velocity, false, BodyKind::None,
         true, true},
        {"static solid moved by transform onto a sleeping dynamic trigger", BodyKind::None, false,
         Move::Transform, true, BodyKind::Dynamic, true, true},
        {"trigger without any body vs static", BodyKind::None, true, Move::Transform, false, BodyKind::None,
         false, false},
        {"kinematic solid vs static solid", BodyKind::Kinematic, false, Move::Velocity, false, BodyKind::None,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        GameObject* target = Box("target", {0, 0}, {1, 1}, c.target, c.targetTrigger);
        GameObject* mover = Box("mover", {-3, 0}, {1, 1}, c.mover, c.moverTrigger);
        auto* rb = mover->GetComponent<Rigidbody2D>();
        if (c.restFirst) {
            Frames(60);
            ASSERT_TRUE((rb ? rb : target->GetComponent<Rigidbody2D>())->IsSleeping());
        }
        if (c.move == Move::Velocity) {
            rb->SetVelocity({6, 0});
            Frames(65);
        } else {
            for (int i = 0; i < 60; ++i) {
                mover->transform()->Translate({0.1f, 0, 0});
                Frames(1);
            }
        }
        EXPECT_GT(mover->transform()->position().x, 2.0f);
        if (c.reported) {
            // Both sides in a stable order: the older collider's object first.
            EXPECT_EQ(log, (Log{"target trigger-enter mover", "mover trigger-enter target",
                                "target trigger-exit mover", "mover trigger-exit target"}))
                << Joined();
        } else {
            EXPECT_TRUE(log.empty()) << Joined();
        }
        DestroyImmediate(mover);
        DestroyImmediate(target);
    }
}

TEST_F(PhysicsTest, CollisionEnterAndExitCarryTheOtherSideAndContacts) {
    GameObject* floor = Box("floor", {0, -1}, {10, 1});
    GameObject* ball = Ball("ball", {0, 1}, 0.5f, BodyKind::Dynamic, false, 1);
    Frames(60);
    ASSERT_EQ(log, (Log{"floor collision-enter ball", "ball collision-enter floor"})) << Joined();
    auto& onBall = ball->GetComponent<Recorder>()->collisions.at(0);
    EXPECT_EQ(onBall.gameObject.get(), floor);
    EXPECT_EQ(onBall.otherCollider.get(), ball->GetComponent<Collider2D>());
    EXPECT_FALSE(onBall.rigidbody);
    EXPECT_EQ(onBall.otherRigidbody.get(), ball->GetComponent<Rigidbody2D>());
    ASSERT_GE(onBall.contactCount(), 1);
    EXPECT_NEAR(onBall.GetContact(0).normal.x, 0, 1e-4f);
    EXPECT_NEAR(onBall.GetContact(0).normal.y, 1, 1e-4f);  // from the floor towards the ball
    EXPECT_NEAR(onBall.GetContact(0).point.y, -0.5f, 0.05f);
    EXPECT_GT(onBall.relativeVelocity.y, 0);  // the floor comes up at the falling ball
    auto& onFloor = floor->GetComponent<Recorder>()->collisions.at(0);
    EXPECT_EQ(onFloor.gameObject.get(), ball);
    EXPECT_NEAR(onFloor.GetContact(0).normal.y, -1, 1e-4f);
    EXPECT_EQ(onFloor.rigidbody.get(), ball->GetComponent<Rigidbody2D>());
    // The ball rests on the floor: no exit while it sleeps there.
    Frames(60);
    EXPECT_TRUE(ball->GetComponent<Rigidbody2D>()->IsSleeping());
    EXPECT_EQ(log.size(), 2u);
    // Lifted away by its transform: both sides see the exit.
    ball->transform()->SetPosition({0, 5});
    Frames(2);
    EXPECT_EQ(Count("ball collision-exit floor"), 1) << Joined();
    EXPECT_EQ(Count("floor collision-exit ball"), 1) << Joined();
}

// A child collider is part of its parent's body; its contacts reach the child's behaviours and the
// body's, and the other side hears of it once.
TEST_F(PhysicsTest, ChildColliderAttachesToParentBodyAndReportsToBoth) {
    Box("zone", {0, -3}, {4, 1}, BodyKind::None, true);
    GameObject* parent = GameObject::Create("parent");
    auto* rb = AddBody(parent, BodyKind::Dynamic, 1);
    parent->AddComponent<Recorder>()->log = &log;
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({0, -1, 0});
    child->transform()->SetLocalScale({2, 2, 1});
    auto* col = child->AddComponent<BoxCollider2D>();
    col->SetSize({0.5f, 0.5f});
    child->AddComponent<Recorder>()->log = &log;
    EXPECT_EQ(col->attachedRigidbody(), rb);
    EXPECT_TRUE(col->OverlapPoint({0.45f, -1}));  // scaled by the child's transform
    Frames(60);
    EXPECT_LT(parent->transform()->position().y,
              -4);  // the child's shape fell with the parent, through the zone
    EXPECT_EQ(log, (Log{"zone trigger-enter child", "child trigger-enter zone", "parent trigger-enter zone",
                        "zone trigger-exit child", "child trigger-exit zone", "parent trigger-exit zone"}))
        << Joined();
}

TEST_F(PhysicsTest, LayerChangesRefilterPairsAtRunTime) {
    LayerMask::SetLayerName(8, "PrevBall");
    LayerMask::SetLayerName(9, "Zone");
    const int prev = LayerMask::NameToLayer("PrevBall"), zoneLayer = LayerMask::NameToLayer("Zone");
    EXPECT_EQ(LayerMask::GetMask("PrevBall", "Zone"), (1 << 8) | (1 << 9));
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    Physics2D::IgnoreLayerCollision(prev, zoneLayer);
    GameObject* zone = Box("zone", {0, 0}, {2, 2}, BodyKind::None, true);
    zone->SetLayer(zoneLayer);
    GameObject* ball = Ball("ball", {0, 0}, 0.3f, BodyKind::Dynamic, false);
    ball->SetLayer(prev);
    Frames(10);
    EXPECT_TRUE(log.empty()) << Joined();
    ball->SetLayer(0);
    Frames(3);
    EXPECT_EQ(log, (Log{"zone trigger-enter ball", "ball trigger-enter zone"})) << Joined();
    ball->SetLayer(prev);
    Frames(3);
    EXPECT_EQ(Count("ball trigger-exit zone"), 1) << Joined();
    // The matrix itself can change at run time too.
    Physics2D::IgnoreLayerCollision(prev, zoneLayer, false);
    Frames(3);
    EXPECT_EQ(Count("ball trigger-enter zone"), 2) << Joined();
    Physics2D::IgnoreLayerCollision(prev, zoneLayer, true);
    Frames(3);
    EXPECT_EQ(Count("zone trigger-exit ball"), 2) << Joined();
}

// The held penguin shape: a trigger on a non-dynamic body overlapping a platform; dropping it makes it
// solid and dynamic, which ends the trigger contact and starts a collision below.
TEST_F(PhysicsTest, DroppingAHeldTriggerTurnsItsContactsIntoCollisions) {
    Box("platform", {0, -2}, {6, 1});
    GameObject* shape = Box("shape", {0, -1.6f}, {1, 1}, BodyKind::Static, true);
    Frames(3);
    ASSERT_EQ(log, (Log{"platform trigger-enter shape", "shape trigger-enter platform"})) << Joined();
    shape->transform()->SetPosition({0, 0});
    Frames(3);
    EXPECT_EQ(Count("shape trigger-exit platform"), 1) << Joined();
    log.clear();
    shape->GetComponent<Collider2D>()->SetIsTrigger(false);
    shape->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    shape->GetComponent<Rigidbody2D>()->SetGravityScale(1);
    Frames(60);
    EXPECT_EQ(log, (Log{"platform collision-enter shape", "shape collision-enter platform"})) << Joined();
    EXPECT_NEAR(shape->transform()->position().y, -1.0f, 0.05f);
}

TEST_F(PhysicsTest, DestroyAndDisableSendExitsToTheSurvivingSide) {
    GameObject* zone = Box("zone", {0, 0}, {4, 4}, BodyKind::None, true);
    Ball("a", {-1, 0}, 0.3f);
    GameObject* b = Ball("b", {1, 0}, 0.3f);
    GameObject* c = Ball("c", {0, 1}, 0.3f);
    // The zone destroys "a" in its enter callback (deferred to the end of the frame).
    struct Killer : Behaviour {
        void OnTriggerEnter2D(Collider2D* o) override {
            if (o->gameObject()->name() == "a") Destroy(o->gameObject());
        }
    };
    zone->AddComponent<Killer>();
    Frames(2);
    EXPECT_EQ(Count("zone trigger-enter a"), 1);
    EXPECT_EQ(Count("zone trigger-exit a"), 1) << Joined();  // a went at the end of that frame
    EXPECT_EQ(Count("a trigger-exit zone"), 0);              // the destroyed side gets nothing
    log.clear();
    // Disabling a collider: both (still active) sides hear of it; deactivating an object: the other side.
    b->GetComponent<Collider2D>()->SetEnabled(false);
    c->SetActive(false);
    EXPECT_EQ(log, (Log{"zone trigger-exit b", "b trigger-exit zone", "zone trigger-exit c"})) << Joined();
    // Coming back is a fresh enter.
    log.clear();
    c->SetActive(true);
    Frames(2);
    EXPECT_EQ(log, (Log{"zone trigger-enter c", "c trigger-enter zone"})) << Joined();
    // Destroying a body immediately inside a callback is safe.
    struct SelfDestruct : Behaviour {
        void OnTriggerEnter2D(Collider2D*) override { DestroyImmediate(gameObject()); }
    };
    GameObject* d = Ball("d", {0, -1}, 0.3f);
    d->AddComponent<SelfDestruct>();
    Ref<GameObject> dRef = d;
    Frames(3);
    EXPECT_FALSE(dRef);
    Frames(3);
}

// Objects destroyed together leave the others' contacts as they were: the survivors neither exit nor
// enter again, and still exit once when they move away. Three kinds of pair: a dynamic body resting on
// the floor, a dynamic body in a trigger zone, and a held trigger the world's own overlap test finds
// against both the floor and the zone.
TEST_F(PhysicsTest, DestroyingEveryOtherObjectInOneFrameLeavesTheOthersTouching) {
    GameObject* floor = Box("floor", {0, -1}, {40, 1});
    GameObject* zone = Box("zone", {0, 2}, {40, 2}, BodyKind::None, true);
    constexpr int kEach = 8;
    std::vector<GameObject*> falls, floats, helds;
    for (int i = 0; i < kEach; ++i) {
        const float x = static_cast<float>(i) * 4 - 16;
        falls.push_back(Box("fall" + std::to_string(i), {x, -0.25f}, {0.5f, 0.5f}, BodyKind::Dynamic));
        falls.back()->GetComponent<Rigidbody2D>()->SetGravityScale(1);
        floats.push_back(Box("float" + std::to_string(i), {x + 1, 2}, {0.5f, 0.5f}, BodyKind::Dynamic));
        helds.push_back(Box("held" + std::to_string(i), {x + 2, 0}, {0.5f, 3}, BodyKind::Kinematic, true));
    }
    Frames(10);
    ASSERT_EQ(log.size(), 8u * kEach) << Joined();
    log.clear();
    Log expected;
    for (int i = 1; i < kEach; i += 2) {
        const std::string n = std::to_string(i);
        for (GameObject* g : {falls[i], floats[i], helds[i]}) Destroy(g);
        expected.insert(expected.end(), {"floor collision-exit fall" + n, "zone trigger-exit float" + n,
                                         "floor trigger-exit held" + n, "zone trigger-exit held" + n});
    }
    Frames(1);
    EXPECT_EQ(log, expected) << Joined();
    log.clear();
    Frames(10);
    EXPECT_TRUE(log.empty()) << Joined();
    auto* floorCol = floor->GetComponent<Collider2D>();
    auto* zoneCol = zone->GetComponent<Collider2D>();
    for (int i = 0; i < kEach; i += 2) {
        EXPECT_TRUE(falls[i]->GetComponent<Collider2D>()->IsTouching(floorCol)) << i;
        EXPECT_TRUE(helds[i]->GetComponent<Collider2D>()->IsTouching(zoneCol)) << i;
        for (GameObject* g : {falls[i], floats[i], helds[i]}) g->transform()->Translate({0, 20, 0});
    }
    Frames(2);
    for (int i = 0; i < kEach; i += 2) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(Count("floor collision-exit fall" + n), 1) << Joined();
        EXPECT_EQ(Count("zone trigger-exit float" + n), 1) << Joined();
        EXPECT_EQ(Count("floor trigger-exit held" + n), 1) << Joined();
        EXPECT_EQ(Count("zone trigger-exit held" + n), 1) << Joined();
    }
    EXPECT_EQ(log.size(), 8u * kEach / 2) << Joined();  // nothing else, and nothing twice
}

}  // namespace
}  // namespace lh::test
