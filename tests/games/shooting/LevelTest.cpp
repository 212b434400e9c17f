// The level manager, the scoreboard and the clock: level set-up, letters, goals, reloads, the
// time-out with its one video offer, the continue, and the progress bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/WaitToDoSomething.h"
#include "games/shooting/BasketBall_CommonProgress.h"
#include "games/shooting/PlayerCtrl.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Host.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/games/shooting/ShootingFixture.h"

namespace lh::test {
namespace {

// Sends a bare message with no payload. The tests use it to count goals without flying a ball, so
// the score moves by an exact number of messages.
void Publish(const char* name) {
    MessageCenter::DispatchMessage(name);
}

// The fixture's constructor argument is the stored level, and each case builds a new fixture, so
// nothing carries over between cases. The checks run without StartPlay, because level set-up is
// already done once the fixture exists.
TEST(ShootingLevel, StoredLevelPicksGoalBackgroundBallAndThrowerSet) {
    struct Case {
        int stored;  // 0: nothing stored
        int level, goal;
        const char* background;
        const char* ball;
        const char* suffix;
    };
    // Stored values outside 1 to 9 (here 0, -2 and 10) all give level 1, and the value in Prefs is
    // corrected with them. Ball and thrower suffix change together, "2" by level 4 and "3" at
    // level 7, while the background changes separately: level 4 still has scene1 and level 6 has
    // scene2.
    const Case cases[] = {
        {0, 1, 5, "scene1", "Ball1", ""},   {-2, 1, 5, "scene1", "Ball1", ""},
        {10, 1, 5, "scene1", "Ball1", ""},  {4, 4, 18, "scene1", "Ball2", "2"},
        {6, 6, 30, "scene2", "Ball2", "2"}, {7, 7, 35, "scene2", "Ball3", "3"},
        {9, 9, 45, "scene2", "Ball3", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ShootingFixture f(c.stored);
        EXPECT_EQ(f.mgr()->curLevel(), c.level);
        EXPECT_EQ(Prefs::GetInt("CurLevel"), c.level);
        char data[32];
        // The trace is searched as text, so the pair must be formatted just as it is logged, for
        // example [4,18] with no space. A count of one also shows that the set-up message went out
        // once.
        std::snprintf(data, sizeof data, "[%d,%d]", c.level, c.goal);
        EXPECT_EQ(f.app().TraceWith({"\"SetUIData\"", data}).size(), 1u);
        EXPECT_TRUE(f.app().FindAny(c.background)->activeSelf());
        EXPECT_EQ(f.mgr()->curBall()->name(), std::string(c.ball) + "(Clone)");
        EXPECT_EQ(GameObject::FindObjectOfType<PlayerCtrl>()->_animAdd, c.suffix);
    }
}

// Baskets are drawn 300 times because whether one moves or carries a letter varies from draw to
// draw. The rule is checked on every draw, and the counters at the end make sure both kinds really
// came up.
TEST(ShootingLevel, TheMovingBasketNeverHasALetter) {
    ShootingFixture f(1, 7);
    int letters = 0, moving = 0, swings = 0;
    for (int i = 0; i < 300; ++i) {
        f.mgr()->CreateBasket();
        GameObject* b = f.mgr()->curBasket();
        // A tween running on the basket's transform is the sign of a moving basket; it is already
        // there when CreateBasket returns, before any frame has run.
        bool moves = Tweens::IsTweening(b->transform());
        bool letter = f.mgr()->curLetter() != nullptr;
        EXPECT_FALSE(moves && letter);
        letters += letter;
        moving += moves;
        if (letter) {
            Vec3 d = f.mgr()->curLetter()->transform()->position() - b->transform()->position();
            // The letter hangs 2.5 to 3 units left of the basket, at a height that differs from
            // the basket's by a whole number of units.
            EXPECT_GE(d.x, -3.0f);
            EXPECT_LE(d.x, -2.5f);
            EXPECT_EQ(d.y, std::round(d.y));
        }
        // Following a basket costs 480 frames, so this stops once three sideways swings have been
        // measured. Baskets that only move up and down are followed too but do not count.
        if (moves && swings < 3) {
            // A sideways swing is ordered before the basket's first frame, so it turns at a world x
            // of -1.5 to -0.8 whatever the spawn point.
            const Vec3 spawn = b->transform()->position();
            float minX = spawn.x;
            bool sideways = false;
            for (int k = 0; k < 8 * 60; ++k) {
                f.app().Frames(1);
                Vec3 p = b->transform()->position();
                minX = std::min(minX, p.x);
                // An exact comparison is enough: a vertical move leaves x as it was, so any
                // difference marks a sideways swing.
                sideways = sideways || p.x != spawn.x;
            }
            if (sideways) {
                ++swings;
                // minX is the leftmost point reached, which is the turning point of the swing; the
                // small margin allows for float rounding.
                EXPECT_GE(minX, -1.5f - 1e-3f);
                EXPECT_LE(minX, -0.8f + 1e-3f);
            }
        }
    }
    // Without these lower bounds the loop could pass without ever having seen a letter, a moving
    // basket or a sideways swing.
    EXPECT_GT(letters, 30);
    EXPECT_GT(moving, 15);
    EXPECT_GE(swings, 3);
}

// Finishing by letters is a separate path from finishing by goals: it stops the clock and saves
// the next level itself, shows psCanvas in place of victoryUI and sends no "FinishCurLevel". The
// payload is the caught object's name, so it carries the "(Clone)" ending.
TEST(ShootingLevel, FourLettersFinishTheLevelAtOnce) {
    ShootingFixture f(3);
    f.StartPlay();
    const char* names[] = {"LetterG(Clone)", "LetterO(Clone)", "LetterA(Clone)", "LetterL(Clone)"};
    for (int i = 0; i < 3; ++i) MessageCenter::DispatchMessage("GetLetter", MessageEntity(names[i]));
    EXPECT_FALSE(f.mgr()->isFinishCurLevel());
    // FindAny also returns inactive objects, which is why activeSelf can be asked of a letter that
    // is not yet lit.
    EXPECT_TRUE(f.app().FindAny("LetterO")->activeSelf());
    EXPECT_FALSE(f.app().FindAny("LetterL")->activeSelf());
    MessageCenter::DispatchMessage("GetLetter", MessageEntity(names[3]));
    EXPECT_TRUE(f.mgr()->isFinishCurLevel());
    EXPECT_FALSE(f.clock()->isStartCountdown());
    EXPECT_TRUE(f.app().FindAny("psCanvas")->activeSelf());
    EXPECT_EQ(Prefs::GetInt("CurLevel"), 4);
    EXPECT_FALSE(f.app().FindAny("victoryUI")->activeSelf());  // the stars instead
    EXPECT_EQ(f.Count("FinishCurLevel"), 0);
    // At 4.1 s the mask is up but the level has not been set up again; that comes by 5.2 s. The
    // goal path is quicker and has reloaded by 4.2 s.
    f.app().Seconds(4.1);
    EXPECT_TRUE(f.app().FindAny("mask")->activeSelf());
    EXPECT_EQ(f.Count("SetUIData"), 1);
    f.app().Seconds(1.1);
    EXPECT_EQ(f.Count("SetUIData"), 2);  // reloaded at the stored level
    EXPECT_EQ(f.mgr()->curLevel(), 4);
}

// Level 1 needs 5 goals, so the fourth must leave the level open and the fifth must close it. The
// next level is stored at that moment, not at the reload, so the reload only has to read it back.
TEST(ShootingLevel, ReachingTheGoalSavesTheNextLevelOnceWhateverFollows) {
    ShootingFixture f(1);
    f.StartPlay();
    for (int i = 0; i < 4; ++i) Publish("Score");
    EXPECT_EQ(f.ui()->curScore(), 4);
    EXPECT_EQ(f.Count("FinishCurLevel"), 0);
    Publish("Score");
    EXPECT_EQ(f.ui()->curScore(), 5);
    EXPECT_EQ(f.Count("FinishCurLevel"), 1);
    EXPECT_FALSE(f.clock()->isStartCountdown());
    EXPECT_TRUE(f.app().FindAny("victoryUI")->activeSelf());
    EXPECT_EQ(Prefs::GetInt("CurLevel"), 2);
    // An earlier ball rolling in before the reload, then the fourth letter in the same basket: the
    // score stays at the goal and the level after next is not saved.
    Publish("Score");
    EXPECT_EQ(f.ui()->curScore(), 5);
    EXPECT_EQ(Prefs::GetInt("CurLevel"), 2);
    for (int i = 0; i < 4; ++i) MessageCenter::DispatchMessage("GetLetter", MessageEntity("A"));
    EXPECT_EQ(Prefs::GetInt("CurLevel"), 2);
    f.app().Seconds(4.2);
    EXPECT_EQ(f.Count("SetUIData"), 2);
    EXPECT_EQ(f.mgr()->curLevel(), 2);
    // A further 4 s would be long enough for a second reload, had the late goal or the letters
    // started one.
    f.app().Seconds(4);
    EXPECT_EQ(f.Count("SetUIData"), 2);
}

// Level 9 needs 45 goals. The win stores 10, which is out of range, so the reload falls back to
// level 1 and writes 1 over the 10.
TEST(ShootingLevel, WinningLevelNineStoresTenAndTheNextEntryPlaysLevelOne) {
    ShootingFixture f(9);
    f.StartPlay();
    for (int i = 0; i < 45; ++i) Publish("Score");
    EXPECT_EQ(Prefs::GetInt("CurLevel"), 10);
    f.app().Seconds(4.2);
    EXPECT_EQ(f.mgr()->curLevel(), 1);
    EXPECT_EQ(Prefs::GetInt("CurLevel"), 1);
}

TEST(ShootingLevel, CleanShotAddsTimeAndAPoint) {
    ShootingFixture f(2);
    f.StartPlay();
    const int before = f.clock()->TotalTime;
    // Indexes 0, 1 and 2 are worth 2, 4 and 8 seconds and index 5 adds nothing, 14 in all, while
    // each of the four gives a point. No frame runs in between, so the clock cannot tick and blur
    // the sum.
    for (int index : {0, 1, 2, 5}) MessageCenter::DispatchMessage("CleanShot", MessageEntity({}, index));
    EXPECT_EQ(f.clock()->TotalTime, before + 2 + 4 + 8);
    EXPECT_EQ(f.ui()->curScore(), 4);
    EXPECT_EQ(f.Count("FinishCurLevel"), 0);  // only a goal checks the goal
}

TEST(ShootingLevel, TheCleanShotBannerRisesFromTheBackboard) {
    ShootingFixture f(1);
    f.StartPlay();
    GameObject* banner = f.app().FindAny("goCleanShot");
    ASSERT_NE(banner, nullptr);
    // The basket is somewhere else for every ball.
    for (Vec2 hoop : {Vec2{2.5f, 5}, Vec2{0.5f, -2}}) {
        SCOPED_TRACE(hoop.y);
        f.PlaceBasket(hoop);
        f.app().Frames(1);
        // The board is read after the basket has moved and a frame has passed. The second round
        // fails if the banner keeps the place it took in the first.
        const Vec2 board = GameObject::FindWithTag("Backboard")->transform()->position();
        MessageCenter::DispatchMessage("CleanShot", MessageEntity({}, 0));
        f.app().Seconds(0.25);  // growing where the board is
        EXPECT_EQ(Vec2(banner->transform()->position()), board);
        EXPECT_GT(banner->transform()->localScale().x, 0.3f);
        f.app().Seconds(0.75);  // grown, now rising above the board
        const Vec2 rising = banner->transform()->position();
        EXPECT_NEAR(rising.x, board.x, 1e-4);
        EXPECT_GT(rising.y, board.y + 0.2f);
        f.app().Seconds(1.2);  // faded out and put away
        EXPECT_EQ(banner->transform()->localScale().x, 0);
    }
}

// Walks through both time-outs in one level, since the second outcome depends on watchVedioCount
// left by the first: at 1 the offer opens, at 2 the level is lost.
TEST(ShootingLevel, TimeOutOffersOneVideoThenTheNextTimeOutLoses) {
    ShootingFixture f(2);
    f.StartPlay();
    f.clock()->TotalTime = 2;
    f.app().Seconds(2.1);
    EXPECT_EQ(f.Count("FinishCurLevel"), 1);
    EXPECT_TRUE(f.mgr()->isFinishCurLevel());
    EXPECT_TRUE(f.ball()->isFreezing());
    EXPECT_TRUE(f.app().FindAny("continueUI")->activeSelf());
    EXPECT_EQ(f.clock()->watchVedioCount(), 1);

    // The child watches the video: after the countdown the level goes on with 30 s, a new ball and basket.
    Ref<GameObject> oldBall = f.mgr()->curBall(), oldBasket = f.mgr()->curBasket();
    // The old ball and basket are held by Ref, which turns false when its object is destroyed, so
    // they can still be tested after the continue replaces them.
    f.app().Seconds(1);
    ASSERT_TRUE(f.app().Click("continuebtn"));
    // Plays the host's part and reports the video as watched. The continue follows only after a
    // countdown, hence the 3.2 s before the checks.
    Host::Callback("WatchVideoContinue", "AfterVideoBasketBall", nullptr);
    f.app().Seconds(3.2);
    EXPECT_EQ(f.Count("WVContinueBasketball"), 1);
    EXPECT_EQ(f.clock()->TotalTime, 30);
    EXPECT_FALSE(f.mgr()->isFinishCurLevel());
    EXPECT_FALSE(oldBall);
    EXPECT_FALSE(oldBasket);
    ASSERT_NE(f.ball(), nullptr);
    EXPECT_FALSE(f.ball()->isFreezing());
    f.app().Seconds(1.05);
    EXPECT_EQ(f.clock()->TotalTime, 29);  // the clock runs again

    // Second time-out: no offer, the level is lost and kept.
    f.clock()->TotalTime = 1;
    f.app().Seconds(1.1);
    EXPECT_EQ(f.Count("FinishCurLevel"), 2);
    EXPECT_EQ(f.clock()->watchVedioCount(), 2);
    EXPECT_FALSE(f.app().FindAny("continueUI")->activeSelf());
    EXPECT_TRUE(f.app().FindAny("defeatUI")->activeSelf());
    EXPECT_EQ(Prefs::GetInt("CurLevel"), 2);
    f.app().Seconds(4.2);
    // Two set-ups in all, one at the start and one after the loss, so the continue resumed the
    // level without setting it up again.
    EXPECT_EQ(f.Count("SetUIData"), 2);
    EXPECT_EQ(f.mgr()->curLevel(), 2);
}

TEST(ShootingLevel, DecliningTheVideoLoses) {
    ShootingFixture f(1);
    f.StartPlay();
    f.clock()->TotalTime = 1;
    f.app().Seconds(2.6);  // the offer moves in and its buttons fade in
    ASSERT_TRUE(f.app().Click("continuebtn"));
    Host::Callback("WatchVideoContinue", "FailVideoBasketBall", nullptr);
    // A failed video loses at once: one frame is enough, with no countdown as after a watched one.
    f.app().Frames(1);
    EXPECT_EQ(f.Count("WVExitBasketball"), 1);
    EXPECT_TRUE(f.app().FindAny("defeatUI")->activeSelf());
    EXPECT_EQ(Prefs::GetInt("CurLevel"), 1);
}

// Progress is shown by cutting the sprite's rect, so its width in texture pixels is what gets
// measured. It never goes down to 0, and going 3 past the maximum still ends at the full texture
// width.
TEST(ShootingLevel, ProgressBarIsOnePixelAtZeroAndWholeAtTheGoal) {
    ShootingFixture f(1);
    auto* bar = BasketBall_CommonProgress::Instance();
    ASSERT_NE(bar, nullptr);
    auto* img = bar->gameObject()->GetComponent<Image>();
    if (!img->sprite()) GTEST_SKIP() << "no picture for the bar in this asset folder";
    const Vec2 tex = img->sprite()->textureSize();
    f.app().Frames(1);
    EXPECT_FLOAT_EQ(img->sprite()->rect().w, 1);
    EXPECT_FLOAT_EQ(img->sprite()->rect().h, tex.y);
    bar->SetProgress(bar->MaxProgress + 3);
    f.app().Seconds(2);
    EXPECT_FLOAT_EQ(img->sprite()->rect().w, tex.x);
    // The whole bar fills the track of its back and stays inside it.
    Vec2 full[4], back[4];
    bar->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(full);
    f.app().Find("ProgressBack")->GetComponent<RectTransform>()->GetWorldCorners(back);
    // Corner 0 is the lower left, 1 the upper left and 2 the upper right, so 2 minus 0 in x is the
    // width and 1 minus 0 in y the height.
    const float backWidth = back[2].x - back[0].x;
    EXPECT_GE(full[0].x, back[0].x);
    EXPECT_LE(full[2].x, back[2].x);
    EXPECT_GT(full[2].x - full[0].x, 0.9f * backWidth);
    EXPECT_LE(full[1].y - full[0].y, back[1].y - back[0].y);
    // The reset shows at once, with no frame in between, whereas SetProgress was given 2 s to
    // reach its width.
    bar->ResetProgress();
    EXPECT_FLOAT_EQ(img->sprite()->rect().w, 1);
}

}  // namespace
}  // namespace lh::test
