// The court is tuned so that a plain drag from the launch point scores wherever a basket can stand.
// The search throws, for a grid of basket places, every drag up by D and sideways by X from the launch
// point and counts the ones that score. The full map is printed by the disabled test (run it with
// --gtest_also_run_disabled_tests; LH_TUNE_POWER, LH_TUNE_GRAVITY and LH_TUNE_BALLPOINT="x,y" try
// other settings without rebuilding).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/games/shooting/ShootingFixture.h"

namespace lh::test {
namespace {

struct Grid {
    float d0, d1, dStep, x0, x1, xStep;
};

struct Spot {
    Vec2 hoop;
    int scoring = 0;
    int throws = 0;
    std::string map;  // one row per D, '#' for a scoring drag
};

float EnvFloat(const char* name, float fallback) {
    const char* v = std::getenv(name);
    return v ? std::strtof(v, nullptr) : fallback;
}

class Searcher {
public:
    explicit Searcher(ShootingFixture& f) : f_(f) {
        power_ = EnvFloat("LH_TUNE_POWER", ShootingScene::kPower);
        gravity_ = EnvFloat("LH_TUNE_GRAVITY", ShootingScene::kGravity);
        f_.StartPlay();
        // Keep the level open for the whole search: no clock, no goal.
        MessageCenter::DispatchMessage("Countdown", MessageEntity({}, false));
        Destroy(f_.ui());
        if (const char* bp = std::getenv("LH_TUNE_BALLPOINT")) {
            float x = 0, y = 0;
            if (std::sscanf(bp, "%f,%f", &x, &y) == 2) {
                GameObject::Find("BallPoint")->transform()->SetPosition({x, y, 0});
                Destroy(f_.mgr()->curBall());
                f_.app().Frames(1);
                MessageCenter::DispatchMessage("NextBall");
            }
        }
        f_.app().Frames(1);
    }

    Spot Run(Vec2 hoop, const Grid& g) {
        Spot s;
        s.hoop = hoop;
        for (float d = g.d0; d <= g.d1 + 1e-3f; d += g.dStep) {
            for (float x = g.x0; x <= g.x1 + 1e-3f; x += g.xStep) {
                if (power_ + 2 * d <= 13) {  // too weak to throw at all
                    s.map += ' ';
                    continue;
                }
                if (GameObject* letter = f_.mgr()->curLetter()) Destroy(letter);
                f_.PlaceBasket(hoop);
                f_.ball()->_power = power_;
                f_.ball()->Gravity = gravity_;
                f_.app().Frames(1);
                Vec2 from = f_.ball()->ballPoint();
                int scores = f_.Count("Score"), balls = f_.Count("NextBall");
                f_.Aim(from, {x, d});
                f_.app().RunUntil([&] { return f_.Count("NextBall") > balls; }, 6);
                bool hit = f_.Count("Score") > scores;
                s.scoring += hit ? 1 : 0;
                ++s.throws;
                s.map += hit ? '#' : '.';
            }
            s.map += '\n';
        }
        return s;
    }

private:
    ShootingFixture& f_;
    float power_, gravity_;
};

TEST(ShootingTuning, EveryBasketPlaceHasScoringDrags) {
    ShootingFixture f;
    Searcher search(f);
    // The hardest places, the two top corners of the basket's range, on a half-unit grid of the
    // drags that reach them (the full map: DISABLED_ScoringMap).
    const Grid g{4.5f, 7.5f, 0.5f, -1, 4, 0.5f};
    for (Vec2 hoop : {Vec2{0, 6}, Vec2{3, 6}}) {
        Spot s = search.Run(hoop, g);
        EXPECT_GE(s.scoring, 3) << "hoop " << hoop.x << "," << hoop.y << "\n" << s.map;
    }
}

TEST(ShootingTuning, DISABLED_ScoringMap) {
    ShootingFixture f;
    Searcher search(f);
    Grid g{1, 8, 0.25f, -2, 5, 0.25f};
    if (const char* grid = std::getenv("LH_TUNE_GRID"))
        std::sscanf(grid, "%f,%f,%f,%f,%f,%f", &g.d0, &g.d1, &g.dStep, &g.x0, &g.x1, &g.xStep);
    int total = 0, scoring = 0, worst = 1 << 30;
    for (float y : {-2.5f, 0.0f, 2.0f, 4.0f, 6.0f})
        for (float x : {0.0f, 1.5f, 3.0f}) {
            Spot s = search.Run({x, y}, g);
            std::printf(
                "hoop (%.1f, %.1f): %d of %d drags score (D %g..%g down the rows, X %g..%g across)\n%s", x, y,
                s.scoring, s.throws, g.d0, g.d1, g.x0, g.x1, s.map.c_str());
            total += s.throws;
            scoring += s.scoring;
            worst = std::min(worst, s.scoring);
        }
    std::printf("all: %d of %d drags score; the hardest place has %d\n", scoring, total, worst);
}

}  // namespace
}  // namespace lh::test
