// Sanding and painting: the dust starts over the board only after the tool has left the dust box once,
// and each spot counts once; the fifth distinct spot ends the tool and the next step shows.
#include <gtest/gtest.h>

#include "platform/anim/ParticleEffect.h"
#include "platform/physics/BoxCollider2D.h"
#include "tests/games/repair/RepairFixture.h"

namespace lh::test {
namespace {

struct Sanding {
    RepairFixture f;
    GameObject* step;
    GameObject* tool;
    RepairBasketballPolishing* p;
    Sanding() {
        // As after the boards: the stand's drag collider went at the first drag.
        Destroy(f.Any("rack")->GetComponent<BoxCollider2D>());
        f.Any("polishing")->SetActive(true);
        f.app().Frames(2);
        step = f.Any("polishing");
        tool = f.Any("sandBlock");
        p = tool->GetComponent<RepairBasketballPolishing>();
    }
    Vec2 Spot(int i) const { return step->transform()->Find("spot" + std::to_string(i))->position(); }
};

TEST(RepairPolishing, DustRestartsOnlyAfterTheToolLeftTheBox) {
    Sanding s;
    ParticleEffect* dust = s.p->texiao.get();
    ASSERT_NE(dust, nullptr);
    const Vec2 rest = s.tool->transform()->position();
    const Vec2 inside = Vec2(s.step->transform()->position()) + Vec2{0.2f, 1.6f};  // over the board, no spot
    s.f.Down(rest);
    EXPECT_FALSE(dust->IsEmitting()) << "the resting place is outside the box";
    s.f.Move(inside);
    EXPECT_TRUE(dust->IsEmitting());
    EXPECT_TRUE(s.f.app().HasLog("音效---------掉木屑"));
    s.f.Up(inside);
    EXPECT_FALSE(dust->IsEmitting()) << "letting go stops the dust";
    EXPECT_FALSE(s.p->istexiao) << "but leaves it armed off";
    s.f.Down(inside);
    s.f.Move(inside);
    EXPECT_FALSE(dust->IsEmitting()) << "pressing again inside does not restart it";
    s.f.Move(rest);
    EXPECT_TRUE(s.p->istexiao);
    s.f.Move(inside);
    EXPECT_TRUE(dust->IsEmitting()) << "back in after leaving the box";
    s.f.Up(inside);
}

TEST(RepairPolishing, ASpotCountsOnceAndTheFifthDistinctSpotEndsTheTool) {
    Sanding s;
    s.f.Rub(s.tool, {s.Spot(0), s.Spot(1), s.Spot(0), s.Spot(2), s.Spot(3)}, 1);
    EXPECT_EQ(s.p->point, 4) << "spot 0 twice counts once";
    EXPECT_EQ(s.f.app().TraceWith({"\"ev\":\"sound\"", "砂纸声"}).size(), 4u);
    s.f.app().Seconds(2.5);
    EXPECT_EQ(s.f.mgr()->dyeindex(), 0) << "four spots do not end the tool";
    s.f.Rub(s.tool, {s.Spot(4)}, 1);
    EXPECT_EQ(s.p->point, 5);
    EXPECT_EQ(s.tool->GetComponent<CircleCollider2D>(), nullptr);
    // The last spot fades in (1 s) and goes, then the tool fades out (1 s), then the painting shows.
    s.f.app().Seconds(1.1);
    EXPECT_EQ(s.step->transform()->Find("spot4"), nullptr);
    EXPECT_EQ(s.f.mgr()->dyeindex(), 0);
    s.f.app().Seconds(1.0);
    EXPECT_EQ(s.f.mgr()->dyeindex(), 1);
    EXPECT_FALSE(s.f.Active("polishing"));
    EXPECT_TRUE(s.f.Active("dye"));
}

}  // namespace
}  // namespace lh::test
