/*
 * Checks which colliders the raycast, point and circle queries return, in what order and with what
 * hit data. Each test places boxes and balls with the fixture's helpers and queries them straight
 * away, running no frames in between. Expected numbers follow from the box edges, half a size
 * either side of the centre.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/platform/physics/PhysicsFixture.h"

namespace lh::test {
namespace {

// One scene serves a table of rays. Along y = 0 from the origin a ray meets the sensor at x =
// 1.25, near at 2.5 and far at 5.5; the trigger flag, mask and length of each case decide which of
// them counts.
TEST_F(PhysicsTest, RaycastFindsTheClosestHitWithinLengthAndMask) {
    LayerMask::SetLayerName(10, "Wall");
    GameObject* nearBox = Box("near", {3, 0}, {1, 1}, BodyKind::None, false, false);
    Box("far", {6, 0}, {1, 1}, BodyKind::None, false, false);
    GameObject* sensor = Box("sensor", {1.5f, 0}, {0.5f, 4}, BodyKind::None, true, false);
    // The mask case leaves out "Wall", the name given to layer 10 above, so near drops out and far
    // becomes the closest.
    nearBox->SetLayer(10);

    // The distance and normal are compared only when a hit is expected. The direction need not
    // have length 1.
    struct Case {
        const char* what;
        Vec2 origin, dir;
        float length;
        int mask;
        bool hitTriggers;
        const char* expected;  // nullptr: no hit
        float distance;
        Vec2 normal;
    };
    // The first ray has direction {2, 0} yet expects 1.25, so distances are in world units and not
    // in multiples of the direction. The short ray ends at 2.0, before near's edge at 2.5. From
    // below, the way from y = -5 to the bottom edge at -0.5 is 4.5. A ray starting inside a box
    // reports distance 0 and a normal facing back along the ray.
    const Case cases[] = {
        {"closest, triggers count",
         {0, 0},
         {2, 0},
         Physics2D::kInfinity,
         Physics2D::kAllLayers,
         true,
         "sensor",
         1.25f,
         {-1, 0}},
        {"triggers ignored",
         {0, 0},
         {1, 0},
         Physics2D::kInfinity,
         Physics2D::kAllLayers,
         false,
         "near",
         2.5f,
         {-1, 0}},
        {"layer left out",
         {0, 0},
         {1, 0},
         Physics2D::kInfinity,
         ~LayerMask::GetMask("Wall"),
         false,
         "far",
         5.5f,
         {-1, 0}},
        {"too short", {0, 0}, {1, 0}, 2.0f, Physics2D::kAllLayers, false, nullptr, 0, {}},
        {"from below", {3, -5}, {0, 1}, 10, Physics2D::kAllLayers, false, "near", 4.5f, {0, -1}},
        {"starts inside",
         {6, 0},
         {-1, 0},
         Physics2D::kInfinity,
         Physics2D::kAllLayers,
         false,
         "far",
         0,
         {1, 0}},
        {"missing everything",
         {0, 3},
         {1, 0},
         Physics2D::kInfinity,
         Physics2D::kAllLayers,
         false,
         nullptr,
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is static, so every case sets it anew instead of inheriting the previous case's
        // value.
        Physics2D::queriesHitTriggers = c.hitTriggers;
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.dir, c.length, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            // Without a hit there is no collider to read below.
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f);
        // Normalizing matters for the {2, 0} ray: the point is at x = 1.25, where the raw
        // direction would give 2.5.
        Vec2 expectedPoint = c.origin + c.dir.Normalized() * c.distance;
        EXPECT_NEAR(hit.point.x, expectedPoint.x, 0.02f);
        EXPECT_NEAR(hit.point.y, expectedPoint.y, 0.02f);
    }
    (void)sensor;
}

// At y = 0 back covers x from -1 to 1, front from -0.5 to 1.5 and later from -1.5 to 0.5, so all
// three overlap at the origin while 1.3 lies only in front and -1.3 only in later.
TEST_F(PhysicsTest, OverlapQueriesReportTopmostFirst) {
    GameObject* back = Box("back", {0, 0}, {2, 2}, BodyKind::None, false, false);
    GameObject* front = Box("front", {0.5f, 0}, {2, 2}, BodyKind::Dynamic, true, false);
    GameObject* later = Box("later", {-0.5f, 0}, {2, 2}, BodyKind::None, false, false);
    // Depth is set after creation, so the order of creation alone cannot explain the result: back
    // is oldest and front, made before later, still comes first.
    back->transform()->SetPosition({0, 0, 1});
    front->transform()->SetPosition({0.5f, 0, -1});
    auto names = [](const std::vector<Collider2D*>& v) {
        std::vector<std::string> n;
        for (auto* c : v) n.push_back(c->gameObject()->name());
        return n;
    };
    // Smaller z is nearer the camera; equal z: the newer collider is on top.
    EXPECT_EQ(names(Physics2D::OverlapPointAll({0, 0})),
              (std::vector<std::string>{"front", "later", "back"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject(), front);
    EXPECT_EQ(Physics2D::OverlapPoint({1.3f, 0})->gameObject(), front);
    EXPECT_EQ(Physics2D::OverlapPoint({-1.3f, 0})->gameObject(), later);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
    back->SetLayer(2);  // "Ignore Raycast" is left out by default
    EXPECT_EQ(names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"front", "later"}));

    // Circles: everything within the radius, touching the edge counts.
    GameObject* a = Box("a", {10, 0}, {1, 1}, BodyKind::None, false, false);
    Ball("b", {13, 0}, 0.5f, BodyKind::Dynamic);
    Ball("c", {10, 4}, 0.5f, BodyKind::Kinematic);
    // The circle spans x from 10.4 to 12.6, just past a's right edge at 10.5 and b's left edge at
    // 12.5. Both have the same z, so the newer b comes first.
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({11.5f, 0}, 1.1f)), (std::vector<std::string>{"b", "a"}));
    // The top of a at 0.5 and the bottom of c at 3.5 are each 1.5 from the centre: a radius of 1.6
    // reaches both, 1.0 neither.
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({10, 2}, 1.6f)), (std::vector<std::string>{"c", "a"}));
    EXPECT_TRUE(Physics2D::OverlapCircleAll({10, 2}, 1.0f).empty());
    // A moved collider is found where it is now, without waiting for a step.
    a->transform()->SetPosition({20, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0.4f})->gameObject(), a);
}

// A query at a place that is no number or infinitely far finds nothing (and the engine stays up); one
// box covers the origin, so any wrong answer would be a hit.
TEST_F(PhysicsTest, QueriesFromNonFinitePlacesFindNothing) {
    Box("box", {0, 0}, {4, 4}, BodyKind::None, false, false);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Covers a NaN in either coordinate and infinities of both signs.
    for (const Vec2 at : {Vec2{nan, 0}, Vec2{0, nan}, Vec2{inf, 0}, Vec2{-inf, inf}}) {
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
        EXPECT_FALSE(Physics2D::Raycast(at, {1, 0}));
        EXPECT_EQ(Physics2D::OverlapPoint(at), nullptr);
        EXPECT_TRUE(Physics2D::OverlapCircleAll(at, 1).empty());
    }
    // Here the origin is fine and the direction is not; the next two do the same with the radius.
    // An infinite radius also finds nothing, although such a circle would seem to cover the box.
    EXPECT_FALSE(Physics2D::Raycast({0, -5}, {nan, 1}));
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, nan).empty());
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, inf).empty());
    // The same queries from a real place still answer.
    EXPECT_TRUE(Physics2D::Raycast({0, -5}, {0, 1}));
    EXPECT_NE(Physics2D::OverlapPoint({1, 1}), nullptr);
}

}  // namespace
}  // namespace lh::test
