// Rotation tweens: the short way round by default, the given path when asked, and the given angle at
// the end.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace lh {
namespace {

// A rotation tween turns the short way unless it is asked for the given path; it ends on the given
// angle. `turned` is the signed sum of the frame-to-frame changes of the angle, each taken the short way.
TEST(RotateTween, TurnsTheShortWayUnlessAskedForTheGivenPath) {
    struct Case {
        const char* name;
        bool world;
        float from, to;
        RotatePath path;
        bool relative;
        float turned;
    };
    const Case cases[] = {
        {"local -20 to 0", false, -20, 0, RotatePath::Shortest, false, 20},
        {"world 340 to 0", true, 340, 0, RotatePath::Shortest, false, 20},
        {"world 10 to -10", true, 10, -10, RotatePath::Shortest, false, -20},
        {"local 170 to -170", false, 170, -170, RotatePath::Shortest, false, 20},
        {"local 0 to 30", false, 0, 30, RotatePath::Shortest, false, 30},
        {"world 340 to 0, as given", true, 340, 0, RotatePath::AsGiven, false, -340},
        {"local 0 to 360, as given", false, 0, 360, RotatePath::AsGiven, false, 360},
        {"local 0 by 360", false, 0, 360, RotatePath::Shortest, true, 360},
    };
    Engine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = GameObject::Create("target");
        Transform* t = g->transform();
        auto angle = [&] { return c.world ? t->rotationZ() : t->localRotationZ(); };
        t->SetLocalRotationZ(c.from);
        auto tw = c.world ? Tween::Rotate(t, c.to, 0.5f, c.path) : Tween::LocalRotate(t, c.to, 0.5f, c.path);
        tw->SetRelative(c.relative);
        float turned = 0, last = angle();
        while (tw->IsActive()) {
            engine.Frame();
            turned += std::remainder(angle() - last, 360.0f);
            last = angle();
        }
        EXPECT_NEAR(turned, c.turned, 0.01f);
        const float end = c.relative ? c.from + c.to : c.to;
        EXPECT_NEAR(std::remainder(angle() - end, 360.0f), 0, 1e-3f);
        if (!c.world && !c.relative) {
            EXPECT_FLOAT_EQ(angle(), c.to);  // the very value asked for
        }
        Destroy(g);
    }
}

}  // namespace
}  // namespace lh
