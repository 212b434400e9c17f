/*
 * Checks the easing curves in two ways: against a table of known values, and against symmetries
 * that hold within each in, out and in-out family. The table catches a wrong formula, the
 * symmetries catch a wrong end or a mismatched pair.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Easing.h"

namespace lh {
namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(Easing, KnownPoints) {
    // The in-out rows sample at 0.25 because those curves give 0.5 at the middle whatever their
    // power. For InOutQuad, 2 x 0.25 x 0.25 = 0.125. Back and elastic curves leave the range 0 to
    // 1, hence the negative values and those above 1.
    const EasePoint table[] = {
        {Ease::Linear, 0.5f, 0.5f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},   {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f},
    };
    for (const auto& p : table)
        EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 1e-5f)
            << Easing::Name(p.ease) << " at " << p.t;
}

// Every family: the ends are exact, "in" mirrors "out", and "in-out" passes the middle at one half.
TEST(Easing, FamiliesAreConsistent) {
    // Steps through the enum by threes, so it depends on each family being declared in the order
    // in, out, in-out, without gaps.
    for (int first = static_cast<int>(Ease::InSine); first <= static_cast<int>(Ease::InBounce); first += 3) {
        const Ease in = static_cast<Ease>(first), out = static_cast<Ease>(first + 1),
                   inOut = static_cast<Ease>(first + 2);
        for (Ease e : {in, out, inOut}) {
            EXPECT_NEAR(Easing::Evaluate(e, 0), 0, 1e-6f) << Easing::Name(e);
            EXPECT_NEAR(Easing::Evaluate(e, 1), 1, 1e-6f) << Easing::Name(e);
        }
        EXPECT_NEAR(Easing::Evaluate(inOut, 0.5f), 0.5f, 1e-5f) << Easing::Name(inOut);
        // For the quadratic pair at 0.3: in gives 0.09, and out at 0.7 gives 0.91, which is 1 -
        // 0.09.
        for (float t : {0.1f, 0.3f, 0.7f, 0.9f})
            EXPECT_NEAR(Easing::Evaluate(in, t), 1 - Easing::Evaluate(out, 1 - t), 1e-5f)
                << Easing::Name(in) << " at " << t;
    }
}

}  // namespace
}  // namespace lh
