// The manager and the stand: the hint arrow's spin, the sparks' lifetimes, the hammer under a pause,
// the stand's drag over a UI control, the clouds' wrap, and the victory's timing and reports.
#include <gtest/gtest.h>

#include "games/repair/RepairBasketballCloud.h"
#include "platform/anim/Armature.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/base/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Camera.h"
#include "platform/tween/Tweens.h"
#include "tests/games/repair/RepairFixture.h"

namespace lh::test {
namespace {

// The factor on the arrow's x scale mirrors it, so -1 in the first argument of SetTips shows an
// outgoing screw's arrow and 1 an incoming one's. The order of the three calls matters: the last
// repeats the first call's -1, and only the call with 1 in between makes it spin the other way.
TEST(RepairManager, ArrowTurnsClockwiseForGoodAfterTheFirstClockwiseHint) {
    RepairFixture f;
    RepairBasketballManager* m = f.mgr();
    // Gives the signed change of the manager's own angle over two frames, so 6 stands for 3
    // degrees a frame and the sign tells the direction.
    auto spin = [&] {
        const float before = m->rotationZ();
        f.app().Frames(2);
        return m->rotationZ() - before;
    };
    m->SetTips(-1, {1, 1, 0});
    EXPECT_FLOAT_EQ(f.Any("tips")->transform()->localScale().x, -1);
    EXPECT_FLOAT_EQ(spin(), 6) << "an outgoing screw's arrow spins counter-clockwise";
    m->SetTips(1, {1, 1, 0});
    EXPECT_FLOAT_EQ(spin(), -6);
    m->SetTips(-1, {1, 1, 0});
    EXPECT_FLOAT_EQ(spin(), -6) << "it never turns back";
    // The arrow object carries no angle of its own making: its local angle has to match the one
    // the manager counts.
    EXPECT_FLOAT_EQ(f.Any("tips")->transform()->localRotationZ(), m->rotationZ());
}

// The two sparks overlap, which shows that starting the second neither cuts the first short nor
// prolongs it. The first starts at 0 s and is gone by 1.55 s; the second starts at 1 s and is gone
// by 2.55 s.
TEST(RepairManager, EachSparkGoesOneAndAHalfSecondsAfterItStarted) {
    RepairFixture f;
    f.mgr()->SetTexiao({0, 0, 0});
    // texiao1 gives the latest spark, so the first has to be kept here before the next SetTexiao.
    // The Ref turns false once its effect is destroyed, which is what the checks below read.
    Ref<ParticleEffect> first = f.mgr()->texiao1();
    f.app().Seconds(1);
    f.mgr()->SetTexiao({1, 0, 0});
    Ref<ParticleEffect> second = f.mgr()->texiao1();
    ASSERT_TRUE(first && second && first != second);
    f.app().Seconds(0.45);  // 1.45 s after the first
    EXPECT_TRUE(first);
    f.app().Seconds(0.1);  // 1.55 s
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    f.app().Seconds(0.9);  // 2.45 s
    EXPECT_TRUE(second);
    f.app().Seconds(0.1);  // 2.55 s
    EXPECT_FALSE(second);
}

TEST(RepairRack, HammerLandsOneBlowAPressAndNoneWhilePausedOrOnTheUI) {
    RepairFixture f;
    f.mgr()->SetRack();
    ASSERT_TRUE(f.app().RunUntil([&] { return f.rack()->ishammer(); }, 4));
    EXPECT_TRUE(f.app().HasLog("篮球架滑下去音效"));
    GameObject* hammer = f.Any("hammer");
    const Vec3 at = hammer->transform()->position();
    // Frames still run at time scale 0, so a press that was taken would have 30 frames in which to
    // move the hammer.
    Time::SetTimeScale(0);
    f.Down({0, 1});
    f.Up({0, 1});
    f.app().Frames(30);
    Time::SetTimeScale(1);
    EXPECT_EQ(hammer->transform()->position(), at);
    // A press on the pause button is not a blow either (it pauses the game).
    const Vec2 pause{static_cast<float>(Screen::width()) - 110, static_cast<float>(Screen::height()) - 110};
    // Given in screen pixels, so the press lands on the button wherever the camera looks.
    f.app().DownScreen(pause);
    f.app().Frames(1);
    f.app().UpScreen(pause);
    f.app().Frames(30);
    EXPECT_EQ(hammer->transform()->position(), at);
    // The time scale was set back to 1 above, so 0 here proves that the press reached the button.
    // The game has to be continued before a blow can land.
    EXPECT_EQ(Time::timeScale(), 0);
    ASSERT_TRUE(f.app().Click("btnContinue"));
    f.app().Frames(2);
    // Two quick presses while the hammer is on its way land one blow.
    Transform* first = f.rack()->transform()->Find("points")->GetChild(0);
    f.Down(first->position());
    f.Up(first->position());
    f.Down(first->position());
    f.Up(first->position());
    f.app().Seconds(1.2);
    // A second blow would have made this 2; the loop below relies on exactly one point being done.
    EXPECT_EQ(f.rack()->pointindex(), 1);
    // One animation per blow, in order. The comparison below is exact, so the shorter spelling of
    // the last two names matters.
    const char* const boardHits[] = {"Step1_Hit1", "Step1_Hit2", "Step2_Hit1",
                                     "Step2_Hit2", "Step3_Hi1",  "Step3_Hi2"};
    for (const char* hit : boardHits) {
        if (hit == boardHits[0]) continue;  // landed above
        ASSERT_TRUE(f.Blow()) << hit;
        EXPECT_EQ(f.Any("backboardDB")->GetComponent<Armature>()->CurrentAnimation(), hit);
    }
    // Five plain knocks, and the breaking one on the last blow only.
    const auto hammers = f.app().TraceWith({"\"ev\":\"sound\"", "\"name\":\"Hammer"});
    // The search text stops before the digit and so finds both hammer sounds. Six in total also
    // means that the paused press, the press on the button and the extra quick press made no
    // sound.
    ASSERT_EQ(hammers.size(), 6u);
    for (size_t i = 0; i < hammers.size(); ++i)
        EXPECT_NE(hammers[i].find(i == 5 ? "\"Hammer2\"" : "\"Hammer1\""), std::string::npos) << i;
    f.app().Seconds(1.05);
    EXPECT_TRUE(f.Active("scrabble"));
    EXPECT_FALSE(hammer->activeSelf());
}

TEST(RepairRack, ADragOverTheUIIsIgnoredAndTheStandZoomsOnce) {
    RepairFixture f;
    const Vec2 pause{static_cast<float>(Screen::width()) - 110, static_cast<float>(Screen::height()) - 110};
    f.Down({0, 1});
    f.app().MoveScreen(pause);
    f.app().Frames(3);
    // The collider goes at the first drag the stand accepts, so its presence shows that the drag
    // has not begun.
    EXPECT_NE(f.Any("rack")->GetComponent<BoxCollider2D>(), nullptr) << "ignored over the pause button";
    f.Move({1, 1});
    // A further move once the zoom has begun must not start another: the scale still ends at 1.5
    // below.
    f.Move({1.5f, 1});
    EXPECT_EQ(f.Any("rack")->GetComponent<BoxCollider2D>(), nullptr);
    f.Up({1.5f, 1});
    f.app().Seconds(1.55);
    EXPECT_FLOAT_EQ(f.Any("rack")->transform()->localScale().x, 1.5f);
    EXPECT_TRUE(f.Active("basketry"));
    EXPECT_FALSE(f.Active("rack"));
}

TEST(RepairCloud, WrapsRoundPastEitherEdge) {
    RepairFixture f;
    auto* cloud = f.Any("cloud1")->GetComponent<RepairBasketballCloud>();
    // With no drift of its own, the cloud's only change in the frame is the wrap.
    cloud->speed = 0;
    // Either way the cloud shifts by 35 units (20.5 - 35 = -14.5), so it does not come back at the
    // mirrored place.
    for (auto [from, to] : {std::pair{20.5f, -14.5f}, std::pair{-20.5f, 14.5f}}) {
        cloud->transform()->SetPosition({from, 3, 0});
        f.app().Frames(1);
        EXPECT_FLOAT_EQ(cloud->transform()->position().x, to);
    }
}

TEST(RepairManager, TheComicComesSixSecondsAfterTheStandScaledBack) {
    RepairFixture f;
    // As after the painting: the brush has done its work, the stand is zoomed in, the basket is on.
    Destroy(f.Any("brush")->GetComponent<CircleCollider2D>());
    f.Any("complete")->SetActive(true);
    Transform* rack = f.Any("rack")->transform();
    rack->SetLocalScale({1.5f, 1.5f, 1});
    f.mgr()->SetVictory();
    ParticleEffect* ps = f.Any("ps")->GetComponent<ParticleEffect>();
    ASSERT_TRUE(f.app().RunUntil([&] { return ps->IsEmitting(); }, 3));
    EXPECT_FLOAT_EQ(rack->localScale().x, 1) << "the celebration starts as the stand is back at 1";
    EXPECT_FALSE(Tweens::IsTweening(rack));
    // The six seconds are counted from here, the frame in which the stand is back at full scale,
    // and not from SetVictory.
    const double back = Time::time();
    EXPECT_TRUE(f.app().HasLog("语音------谢谢你，让我们一起打篮球吧---------"));
    ASSERT_EQ(f.roleTips.size(), 2u);
    EXPECT_EQ(f.roleTips[1], "HappyFinish1 篮球2");
    // 3.9 s and then 4.1 s bracket the stop at 4 s.
    f.app().Seconds(3.9);
    EXPECT_TRUE(ps->IsEmitting());
    f.app().Seconds(0.2);
    EXPECT_FALSE(ps->IsEmitting()) << "the celebration stops after 4 s";
    ASSERT_TRUE(f.app().RunUntil([&] { return f.gameOvers > 0; }, 3));
    // The tolerance of 0.05 s is three frames at 60 frames a second.
    EXPECT_NEAR(Time::time() - back, 6, 0.05);
    EXPECT_EQ(f.gameOverKey, "Level3");
    // Two more frames give a repeated report the chance to show up in the counts below.
    f.app().Frames(2);
    EXPECT_EQ(f.app().TraceWith({"\"ev\":\"analytics\"", "level_end", "RepairBasketball/1"}).size(), 1u);
    EXPECT_EQ(f.app().TraceWith({"\"ev\":\"analytics\"", "level_start", "RepairBasketball/1"}).size(), 1u);
}

}  // namespace
}  // namespace lh::test
