// A patient player wins level 1 (5 goals in 60 s) by aiming at each basket in turn. With LH_WRITE_SCRIPT
// set to a file name the session is written as a script for `littlehelpers --script`.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/base/Time.h"
#include "tests/games/shooting/Aimer.h"
#include "tests/games/shooting/ShootingFixture.h"

namespace lh::test {
namespace {

class Recorder {
public:
    explicit Recorder(TestApp& app) : app_(app) {}
    // The next frame's start on the game clock, a hair early so the event falls in that frame.
    std::string Now() const {
        char b[32];
        std::snprintf(b, sizeof b, "%.3f", static_cast<double>(app_.engine().FrameIndex()) / 60.0 - 0.004);
        return b;
    }
    void Line(const std::string& s) { out_ << s << '\n'; }
    std::string Text() const { return out_.str(); }

private:
    TestApp& app_;
    std::ostringstream out_;
};

std::string W(Vec2 p) {
    char b[64];
    std::snprintf(b, sizeof b, "world %.3f %.3f", p.x, p.y);
    return b;
}

TEST(ShootingSession, APatientPlayerWinsLevelOne) {
    ShootingFixture f(1, 1);
    Recorder rec(f.app());
    rec.Line("# Wins level 1 of the shooting game; run with --seed 1 --start-scene 投篮游戏");
    f.app().Seconds(1.6);
    rec.Line(rec.Now() + " click btnStart");
    ASSERT_TRUE(f.app().Click("btnStart"));
    Aimer aimer(f.ballPoint(), ShootingScene::kPower, ShootingScene::kGravity);
    int throws = 0;
    while (f.Count("FinishCurLevel") == 0 && throws < 30) {
        f.app().Seconds(0.5);  // look at the new basket
        BallCtrl* ball = f.ball();
        ASSERT_NE(ball, nullptr);
        AimPlan plan = aimer.Plan(f.basket()->transform()->position());
        rec.Line(rec.Now() + " down " + W(plan.press));
        f.app().Down(plan.press);
        f.app().Frames(1);
        for (int i = 1; i <= 6; ++i) {
            Vec2 p = plan.press + plan.drag * (static_cast<float>(i) / 6.0f);
            rec.Line(rec.Now() + " move " + W(p));
            f.app().Move(p);
            f.app().Frames(1);
        }
        rec.Line(rec.Now() + " up " + W(plan.press + plan.drag));
        f.app().Up(plan.press + plan.drag);
        f.app().Frames(1);
        ++throws;
        int balls = f.Count("NextBall");
        f.app().RunUntil([&] { return f.Count("NextBall") > balls || f.Count("FinishCurLevel") > 0; }, 8);
    }
    std::printf("level 1: %d goals and %d clean shots from %d throws, %d s left\n", f.Count("Score"),
                f.Count("CleanShot"), throws, f.clock()->TotalTime);
    EXPECT_EQ(f.Count("FinishCurLevel"), 1);
    EXPECT_EQ(f.ui()->curScore(), 5);
    EXPECT_TRUE(f.app().FindAny("victoryUI")->activeSelf());
    EXPECT_GT(f.clock()->TotalTime, 0);
    EXPECT_EQ(Prefs::GetInt("CurLevel"), 2);
    if (const char* file = std::getenv("LH_WRITE_SCRIPT")) std::ofstream(file) << rec.Text();
}

}  // namespace
}  // namespace lh::test
