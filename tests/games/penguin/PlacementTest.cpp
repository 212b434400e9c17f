// The hand-held phase: a sequence gives its shapes one by one, a held shape stays in its band, overlaps
// refuse the drop, the hand hint comes once after 10 s in hand, and the used-up sequence starts the hazard.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "games/penguin/PFShapeCtrl.h"
#include "platform/base/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/games/penguin/PenguinFixture.h"

namespace lh::test {

// Nothing here drags the shapes, so each one drops from where it arrived. The stop message belongs
// to the last drop alone, which is why the loop expects none of it at each arrival.
TEST(PlacementTest, SequenceGivesEachShapeOnceThenStopsTheTimerAndStartsTheHazardAfterItsDelay) {
    PenguinFixture f(3);
    // A kind may come twice: each entry gives a shape of its own, so these three entries make
    // three shapes.
    f.SetSequence({"三角形", "圆形", "三角形"}, 4);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(f.WaitInHand());
        EXPECT_EQ(f.ShapeCount(), i + 1);
        EXPECT_EQ(f.Count("PFOnStopTime"), 0);
        ASSERT_TRUE(f.PressDrop());
        f.app().Frames(2);
    }
    EXPECT_EQ(f.ShapeCount(), 3);
    EXPECT_EQ(f.Sounds("点击"), 3);
    EXPECT_EQ(f.Count("PFOnStartTime"), 3);  // every arrival; the timers act on the first only
    EXPECT_EQ(f.Count("PFOnStopTime"), 1);
    EXPECT_TRUE(f.app().HasLog("准备下雨"));
    // The delay of 4 s runs from the last drop. After 3.8 s and the two frames above the hazard
    // must still be waiting; 0.4 s more takes the clock to about 4.2 s, past the mark.
    f.app().Seconds(3.8);
    EXPECT_EQ(f.Count("OnCreateAcidRain"), 0);
    f.app().Seconds(0.4);
    EXPECT_EQ(f.Count("OnCreateAcidRain"), 1);
    f.app().Seconds(5);
    EXPECT_EQ(f.ShapeCount(), 3);
    EXPECT_EQ(f.Count("PFOnStopTime"), 1);
    EXPECT_EQ(f.Count("OnCreateAcidRain"), 1);
}

// With nothing to place, the stop message comes without a start message before it, and the 2 s
// delay runs from that stop. The check after 2.1 s is therefore just past it.
TEST(PlacementTest, EmptySequenceStopsAtOnceAndStartsTheHazardWithoutAShape) {
    PenguinFixture f(3);
    f.SetSequence({}, 2);
    ASSERT_TRUE(f.app().RunUntil([&] { return f.Count("PFOnStopTime") > 0; }, 5));
    EXPECT_EQ(f.Count("OnCreateAcidRain"), 0);
    f.app().Seconds(2.1);
    EXPECT_EQ(f.Count("OnCreateAcidRain"), 1);
    EXPECT_EQ(f.ShapeCount(), 0);
    EXPECT_EQ(f.Count("PFOnStartTime"), 0);
}

// Each axis is limited on its own, x to -9..9 and y to 2..5: a drag to {4, 1} keeps its x and ends
// at {4, 2}, while {30, 40} is cut on both axes to the corner {9, 5}.
TEST(PlacementTest, DragsStayInTheBand) {
    PenguinFixture f(3);
    f.SetSequence({"圆形"}, 2);
    ASSERT_TRUE(f.WaitInHand());
    struct Case {
        Vec2 to, expect;
    };
    const Case cases[] = {
        {{30, 40}, {9, 5}}, {{-30, -40}, {-9, 2}}, {{4, 1}, {4, 2}}, {{-2.5f, 3.5f}, {-2.5f, 3.5f}}};
    // One shape serves all the cases, because it is not dropped between them; each drag starts
    // where the one before ended.
    for (const Case& c : cases) {
        f.DragTo(c.to);
        const Vec3 p = f.shape()->transform()->position();
        EXPECT_NEAR(p.x, c.expect.x, 0.01) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(p.y, c.expect.y, 0.01) << c.to.x << "," << c.to.y;
        EXPECT_EQ(p.z, 0);
        // The 0.01 above allows for the smoothed move towards the target. The edges of the band
        // get no such allowance.
        EXPECT_TRUE(p.x >= -9 && p.x <= 9 && p.y >= 2 && p.y <= 5);
    }
}

// Each guide line hangs from its guide point all the way down to the first thing below it: just under
// its lower end lies a collider, a little above it none.
TEST(PlacementTest, GuideLinesReachFromTheShapeDownToWhatLiesBelow) {
    PenguinFixture f(0, [] { PFTipsUI::Tips1 = true; });
    ASSERT_TRUE(f.WaitInHand());
    for (const Vec2 at : {Vec2{0, 2}, Vec2{0.1f, 4.5f}}) {
        f.DragTo(at);
        f.app().Frames(2);
        auto points = f.shape()->GetComponent<PFShapeCtrl>()->GetPos();
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE("line " + std::to_string(i + 1) + " at " + std::to_string(at.y));
            const Rect r = f.click()->_dottedLines[i]->bounds();
            const Vec3 top = points[i]->transform()->position();
            EXPECT_NEAR(r.y + r.h, top.y, 0.02f);
            EXPECT_NEAR(r.x + r.w / 2, top.x, 0.02f);
            const Vec2 foot{r.x + r.w / 2, r.y};
            EXPECT_FALSE(Physics2D::OverlapCircleAll(foot, 0.05f, Physics2D::kAllLayers).empty());
            EXPECT_TRUE(
                Physics2D::OverlapCircleAll({foot.x, foot.y + 0.1f}, 0.05f, Physics2D::kAllLayers).empty());
        }
    }
}

// A script or a broken device may send any number: a pointer infinitely far or not a number moves the
// shape at most to the band's edge, never to a place that is not a number (the physics would stop).
TEST(PlacementTest, NonFinitePointersLeaveTheShapeInTheBand) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const bool touch : {false, true}) {
        PenguinFixture f(3);
        PFOnClickCtrl::TouchInput = touch;
        f.SetSequence({"圆形"}, 2);
        ASSERT_TRUE(f.WaitInHand());
        for (const Vec2 at : {Vec2{inf, 300}, Vec2{nan, nan}, Vec2{-inf, inf}, Vec2{nan, 500}}) {
            SCOPED_TRACE(std::string(touch ? "touch " : "mouse ") + std::to_string(at.x) + "," +
                         std::to_string(at.y));
            const Vec3 p = f.shape()->transform()->position();
            const Vec2 grip{p.x + 0.1f, p.y + 0.1f};
            // Pressed on the shape and moved there, then pressed there.
            for (const bool pressThere : {false, true}) {
                if (touch) {
                    f.app().Touch(InputEvents::TouchEvent::Kind::Down, 0, pressThere ? at : grip, 1);
                    f.app().Frames(1);
                    f.app().Touch(InputEvents::TouchEvent::Kind::Move, 0, at, 1);
                    f.app().Frames(2);
                    f.app().Touch(InputEvents::TouchEvent::Kind::Up, 0, at, 1);
                } else {
                    f.app().Down(grip);
                    f.app().Frames(1);
                    if (pressThere) {
                        f.app().Up(grip);
                        f.app().Frames(1);
                        f.app().DownScreen(at);
                        f.app().Frames(1);
                    }
                    f.app().MoveScreen(at);
                    f.app().Frames(12);
                    f.app().UpScreen(at);
                }
                f.app().Frames(2);
                const Vec3 q = f.shape()->transform()->position();
                EXPECT_TRUE(q.x >= -9 && q.x <= 9 && q.y >= 2 && q.y <= 5) << q.x << "," << q.y;
            }
        }
        // The shape still drops and falls.
        ASSERT_TRUE(f.PressDrop());
        f.app().Seconds(1);
        EXPECT_EQ(f.Count("PFOnStopTime"), 1);
    }
}

namespace {
// The block is 0.6 units wide and high, so one centred at x = -1 reaches from -1.3 to -0.7. Moving
// its transform begins or ends an overlap.
GameObject* Block(const std::string& name, Vec2 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({at.x, at.y, 0});
    go->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.6f});
    return go;
}
}  // namespace

// Overlaps are counted, not kept as a yes or no: with two blocks touching, the end of one takes
// the count from 2 to 1 and the shape must stay blocked. Only 0 restores full alpha, hides the
// marker and allows the drop.
TEST(PlacementTest, TwoOverlapsRefuseTheDropUntilBothEnd) {
    PenguinFixture f(3);
    f.SetSequence({"长方形", "圆形"}, 2);
    ASSERT_TRUE(f.WaitInHand());
    GameObject* shape = f.shape();
    auto* ctrl = shape->GetComponent<PFShapeCtrl>();
    SpriteRenderer* pic = shape->transform()->Find("图片")->gameObject()->GetComponent<SpriteRenderer>();
    GameObject* marker = pic->transform()->GetChild(0)->gameObject();
    GameObject* a = Block("blockA", {-1.0f, 2});
    GameObject* b = Block("blockB", {1.0f, 2});
    // The overlaps are found as frames run, so every change of a block's place needs a few frames
    // before the count is read.
    f.app().Frames(3);
    EXPECT_EQ(ctrl->count(), 2);
    EXPECT_TRUE(f.click()->isShape());
    EXPECT_FLOAT_EQ(pic->color().a, 0.5f);
    EXPECT_TRUE(marker->activeSelf());

    a->transform()->SetPosition({-6, -3, 0});
    f.app().Frames(3);
    EXPECT_EQ(ctrl->count(), 1);
    EXPECT_TRUE(f.click()->isShape());
    EXPECT_FLOAT_EQ(pic->color().a, 0.5f);
    // Neither the drop button (even where it slid to) nor a double tap drops it now.
    f.app().Click("PFOnClickCtrl");
    f.app().Frames(2);
    PFOnClickCtrl::TouchInput = true;
    f.app().Touch(InputEvents::TouchEvent::Kind::Down, 0, {0, 2}, 2);
    f.app().Frames(1);
    f.app().Touch(InputEvents::TouchEvent::Kind::Up, 0, {0, 2}, 2);
    f.app().Frames(2);
    EXPECT_TRUE(f.click()->isOnClick());
    // The next shape of the sequence comes only after a drop, so a count of one also shows that
    // the held shape was not let go.
    EXPECT_EQ(f.ShapeCount(), 1);

    b->transform()->SetPosition({6, -3, 0});
    f.app().Frames(3);
    EXPECT_EQ(ctrl->count(), 0);
    EXPECT_FALSE(f.click()->isShape());
    EXPECT_FLOAT_EQ(pic->color().a, 1.0f);
    EXPECT_FALSE(marker->activeSelf());
    // Free again: the double tap drops it.
    f.app().Touch(InputEvents::TouchEvent::Kind::Down, 0, {0, 2}, 2);
    f.app().Frames(1);
    f.app().Touch(InputEvents::TouchEvent::Kind::Up, 0, {0, 2}, 2);
    f.app().Frames(2);
    EXPECT_FALSE(f.click()->isOnClick());
    // One sound in all: the two refused attempts made none.
    EXPECT_EQ(f.Sounds("点击"), 1);
}

// The same message shows the hint and takes it away, so the count is 1 while the hand is visible
// and 2 after the drop.
TEST(PlacementTest, HandHintComesOnceAfterTenSecondsInHandAndGoesWithTheDrop) {
    PenguinFixture f(3);
    f.SetSequence({"圆形", "圆形"}, 2);
    GameObject* hand = f.app().FindAny("handTips");
    ASSERT_TRUE(f.WaitInHand());
    // The ten seconds count from the shape's start, its one-second arrival included.
    f.app().Seconds(8.9);
    EXPECT_EQ(f.Count("PFOnTipsHand"), 0);
    // One second of arrival and the 8.9 s above make about 9.9 s; this step goes to about 10.1 s,
    // past the limit.
    f.app().Seconds(0.2);
    EXPECT_EQ(f.Count("PFOnTipsHand"), 1);
    EXPECT_TRUE(hand->activeSelf());
    f.app().Seconds(5);
    EXPECT_EQ(f.Count("PFOnTipsHand"), 1);
    ASSERT_TRUE(f.PressDrop());
    f.app().Frames(1);
    EXPECT_EQ(f.Count("PFOnTipsHand"), 2);
    EXPECT_FALSE(hand->activeSelf());
    // The next shape is dropped at once: no hint.
    ASSERT_TRUE(f.WaitInHand());
    ASSERT_TRUE(f.PressDrop());
    // Twelve seconds would be enough for another hint if the dropped shape's countdown still ran.
    // The count staying at 2 also shows that a drop with no hint on screen sends no message.
    f.app().Seconds(12);
    EXPECT_EQ(f.Count("PFOnTipsHand"), 2);
}

}  // namespace lh::test
