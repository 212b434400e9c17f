// Destroying many physics objects in one frame costs time in proportion to their number: dynamic
// bodies resting on floors, bodies in trigger zones, held triggers that the world's own overlap test
// finds, colliders without a body and bodies without a collider, all requested in the same frame.
#include <gtest/gtest.h>

#include <time.h>

#include <string>
#include <vector>

#include "platform/base/Time.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace lh::test {
namespace {

// Processor time of this thread, so a busy machine (tests run in parallel) does not count.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Counts what a floor or a zone hears of.
class Tally : public Behaviour {
public:
    int enters = 0, exits = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++enters; }
    void OnTriggerExit2D(Collider2D*) override { ++exits; }
    void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
    void OnCollisionExit2D(const Collision2D&) override { ++exits; }
};

TEST_F(PhysicsTest, TwentyThousandPhysicsObjectsGoInOneFrameWithinTheBound) {
    constexpr int kObjects = 20000;
    constexpr int kPerFloor = 100;
    std::vector<Tally*> tallies;
    std::vector<Ref<GameObject>> all;
    all.reserve(kObjects);
    int pairs = 0;
    for (int f = 0; f * kPerFloor < kObjects; ++f) {
        const float x0 = static_cast<float>(f % 20) * 110, y0 = static_cast<float>(f / 20) * 6;
        GameObject* floor =
            Box("floor", {x0 + kPerFloor / 2.0f, y0}, {kPerFloor, 1}, BodyKind::None, false, false);
        GameObject* zone =
            Box("zone", {x0 + kPerFloor / 2.0f, y0 + 2.5f}, {kPerFloor, 2}, BodyKind::None, true, false);
        tallies.push_back(floor->AddComponent<Tally>());
        tallies.push_back(zone->AddComponent<Tally>());
        for (int i = 0; i < kPerFloor; ++i) {
            const float x = x0 + static_cast<float>(i) + 0.5f;
            GameObject* g = nullptr;
            switch (i % 8) {
                case 0:
                case 4:  // resting on the floor
                    g = Box("rest", {x, y0 + 0.75f}, {0.5f, 0.5f}, BodyKind::Dynamic, false, false);
                    g->GetComponent<Rigidbody2D>()->SetGravityScale(1);
                    pairs += 1;
                    break;
                case 1:
                case 5:  // floating in the zone
                    g = Box("float", {x, y0 + 2.5f}, {0.5f, 0.5f}, BodyKind::Dynamic, false, false);
                    pairs += 1;
                    break;
                case 2:
                case 6:  // held across the floor and the zone
                    g = Box("held", {x, y0 + 1.5f}, {0.5f, 2.5f}, BodyKind::Kinematic, true, false);
                    pairs += 2;
                    break;
                case 3:  // a collider only, touching nothing
                    g = Box("still", {x, y0 + 5}, {0.5f, 0.5f}, BodyKind::None, false, false);
                    break;
                default:  // a body only
                    g = GameObject::Create("body");
                    g->transform()->SetPosition({x, y0 + 5});
                    AddBody(g, BodyKind::Dynamic);
            }
            all.emplace_back(g);
        }
    }
    Frames(3);
    int enters = 0;
    for (const Tally* t : tallies) enters += t->enters;
    ASSERT_EQ(enters, pairs);

    Time::SetTimeScale(0);  // no step in the destroy frame: time only the removal
    const double t0 = ThreadSeconds();
    for (auto& r : all) Destroy(r.get());
    Frames(1);
    const double seconds = ThreadSeconds() - t0;
    Time::SetTimeScale(1);
    RecordProperty("destroy_seconds", std::to_string(seconds));

    EXPECT_LT(seconds, 1.0);
    int exits = 0;
    for (const Tally* t : tallies) exits += t->exits;
    EXPECT_EQ(exits, enters);
    for (auto& r : all) ASSERT_FALSE(r);
    // The world goes on: a box dropped on the first floor lands on it.
    const int floorEnters = tallies[0]->enters;
    GameObject* late = Box("late", {50, 1.5f}, {0.5f, 0.5f}, BodyKind::Dynamic, false, false);
    late->GetComponent<Rigidbody2D>()->SetGravityScale(1);
    Frames(60);
    EXPECT_EQ(tallies[0]->enters, floorEnters + 1);
    EXPECT_NEAR(late->transform()->position().y, 0.75f, 0.05f);
}

}  // namespace
}  // namespace lh::test
