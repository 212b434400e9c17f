// Screws: a screw follows the finger round, moves only with a turn in its own direction (never on a
// jump across +-180 degrees, where the quaternion's z changes sign), and the ratchet sounds on the
// first drag frame and every 50th after.
#include <gtest/gtest.h>

#include "games/repair/RepairBasketballLoadingBaskets.h"
#include "tests/games/repair/RepairFixture.h"

namespace lh::test {
namespace {

// Shows a rim close-up and waits until its first screw can be turned.
RepairBasketballScrew* FirstScrew(RepairFixture& f, bool newRim) {
    if (newRim) {
        f.Any("complete")->SetActive(true);
        f.Any("complete")->GetComponent<RepairBasketballLoadingBaskets>()->SetComplete(true);
    } else {
        f.mgr()->SetBasketry();
    }
    const std::string rim = newRim ? "newBasketry" : "basketry";
    EXPECT_TRUE(f.app().RunUntil([&] { return RepairFixture::Turnable(f.screw(rim, 0)); }, 2));
    return f.screw(rim, 0);
}

Vec2 At(RepairBasketballScrew* s, float deg) {
    return Vec2(s->transform()->position()) + Vec2{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)} * 1.5f;
}

TEST(RepairScrew, MovesOnlyWithATurnInItsOwnDirection) {
    struct Case {
        const char* what;
        bool newRim;
        float from, to;
        int sign;  // +1 rises, -1 sinks, 0 stays
    };
    const Case cases[] = {
        {"outgoing, counter-clockwise", false, 10, 40, +1},
        {"outgoing, clockwise", false, 40, 10, 0},
        {"outgoing, clockwise across 180", false, -170, 170, 0},
        {"incoming, clockwise", true, 40, 10, -1},
        {"incoming, counter-clockwise", true, 10, 40, 0},
        {"incoming, counter-clockwise across 180", true, 170, -170, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RepairFixture f;
        RepairBasketballScrew* s = FirstScrew(f, c.newRim);
        ASSERT_NE(s, nullptr);
        Transform* holder = s->transform()->parent();
        f.Down(s->transform()->position());
        f.Move(At(s, c.from));
        const float y = holder->position().y;
        f.Move(At(s, c.to));
        EXPECT_NEAR(s->transform()->localRotationZ(), c.to, 0.01f) << "the screw points at the finger";
        const float moved = holder->position().y - y;
        if (c.sign == 0)
            EXPECT_EQ(moved, 0);
        else
            EXPECT_GT(moved * static_cast<float>(c.sign), 0.001f);
        f.Up(At(s, c.to));
        EXPECT_TRUE(f.Active("tips")) << "the arrow comes back when the finger lets go";
    }
}

TEST(RepairScrew, RatchetSoundsOnTheFirstDragFrameAndEvery50th) {
    RepairFixture f;
    RepairBasketballScrew* s = FirstScrew(f, false);
    f.Down(s->transform()->position());
    f.app().ClearCaptures();
    // 101 drag frames turning the wrong way, so the screw stays turnable.
    for (int i = 0; i < 101; ++i) f.Move(At(s, 90.0f - static_cast<float>(i % 12) * 30.0f));
    EXPECT_EQ(f.app().CountLog("扳手音效"), 3);
    EXPECT_EQ(f.app().TraceWith({"\"ev\":\"sound\"", "\"name\":\"Wrench2\""}).size(), 3u);
    EXPECT_EQ(s->count(), 50 + 101);
    EXPECT_TRUE(s->isrotation());
}

TEST(RepairScrew, AFinishedScrewSparksAndTheWrenchMovesOn) {
    RepairFixture f;
    RepairBasketballScrew* s = FirstScrew(f, false);
    f.Turn(s, +1);
    EXPECT_FALSE(s->isrotation());
    EXPECT_EQ(s->gameObject()->GetComponent<CircleCollider2D>(), nullptr) << "its collider is gone";
    EXPECT_TRUE(f.app().HasLog("每转出一颗螺丝音效"));
    EXPECT_TRUE(f.mgr()->texiao1());
    // The screw wobbles and falls (1.5 s), then the wrench goes to the next one (0.5 s).
    ASSERT_TRUE(f.app().RunUntil([&] { return RepairFixture::Turnable(f.screw("basketry", 1)); }, 3));
    EXPECT_LT(s->transform()->position().y, -8);
    EXPECT_EQ(f.Any("wrench")->transform()->parent(), f.screw("basketry", 1)->transform());
    EXPECT_EQ(f.rim("basketry")->screwindex(), 2);
}

// The wrench swings the short way onto each screw (from its parked -20 degrees it turns 20, not 340),
// and a finished screw only wobbles by its 5 degrees each way on its way out.
TEST(RepairScrew, TheWrenchTurnsTheShortWayOntoEachScrew) {
    RepairFixture f;
    Transform* wrench = f.Any("wrench")->transform();
    f.mgr()->SetBasketry();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const float turned =
            f.TurningUntil(wrench, [&] { return RepairFixture::Turnable(f.screw("basketry", i)); });
        ASSERT_TRUE(RepairFixture::Turnable(f.screw("basketry", i)));
        // The fall of the last screw (its 5 + 10 degrees of wobble) and the swing onto this one.
        EXPECT_LE(turned, i == 0 ? 20.01f : 180.0f + 15.0f);
        EXPECT_NEAR(std::remainder(wrench->rotationZ(), 360.0f), 0, 1e-3f) << "it sits level on the screw";
        f.Turn(f.screw("basketry", i), +1);
    }
}

}  // namespace
}  // namespace lh::test
