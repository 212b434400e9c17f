#include <gtest/gtest.h>

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"

namespace lh {
namespace {

// Engines come and go in one process; each has its own world with its own hooks and gravity.
TEST(PhysicsEngineWorld, EachEngineStepsItsOwnBodiesAndTearsDownCleanly) {
    for (int run = 0; run < 3; ++run) {
        auto engine = std::make_unique<Engine>();
        EXPECT_EQ(Physics2D::gravity(), Vec2(0, -9.81f));
        GameObject* g = GameObject::Create("ball");
        auto* rb = g->AddComponent<Rigidbody2D>();
        g->AddComponent<CircleCollider2D>();
        if (run == 1) Physics2D::SetGravity({0, -20});
        for (int i = 0; i < 60; ++i) engine->Frame();
        // 1 s of free fall: 4.9 m (or 10 m with the stronger gravity).
        EXPECT_NEAR(g->transform()->position().y, run == 1 ? -10.0f : -4.9f, run == 1 ? 0.5f : 0.3f);
        EXPECT_LT(rb->velocity().y, 0);
        Ref<Rigidbody2D> kept = rb;
        engine.reset();
        EXPECT_FALSE(kept);
    }
}

}  // namespace
}  // namespace lh
