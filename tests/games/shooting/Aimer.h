#pragma once
// A player for scripted sessions: works out a drag that drops the ball through a hoop, from the same
// flight the ball makes (its scripted step plus the body's own gravity), as a child would find it
// with the dotted line.
#include <cmath>

#include "platform/base/Math.h"
#include "platform/physics/Physics2D.h"

namespace lh::test {

struct AimPlan {
    Vec2 press;  // world point of the press
    Vec2 drag;   // then moved by this
    float error = 1e9f;
};

class Aimer {
public:
    Aimer(Vec2 ballPoint, float power, float gravity) : bp_(ballPoint), power_(power), gravity_(gravity) {}

    AimPlan Plan(Vec2 hoop) const {
        AimPlan best;
        // Press a little right of the launch point (never below it).
        const Vec2 press = bp_ + Vec2{0.6f, 0.02f};
        const Vec2 d0 = press - bp_;
        const float angle0 = std::acos(d0.x / d0.Magnitude()) * kRad2Deg + 30;
        const float power0 = power_ + 1.5f * d0.Magnitude();
        for (float d = 1.5f; d <= 7.5f; d += 0.05f)
            for (float x = -2; x <= 5; x += 0.05f) {
                float a = std::max(angle0 + 6 * d - 7 * x, 25.0f);
                float p = power0 + 2 * d;
                if (p <= 13) continue;
                float err = Miss(std::min(a, 88.0f), p, hoop);
                // Prefer short drags among near-equal ones.
                err += 0.002f * (d + std::fabs(x));
                if (err < best.error) best = {press, {x, d}, err};
            }
        return best;
    }

private:
    // How far from the hoop's centre the ball crosses the hoop's height coming down (large when it
    // comes down too flat to clear the rim, or never gets there).
    float Miss(float angleDeg, float power, Vec2 hoop) const {
        const float h = 0.02f, g = Physics2D::gravity().y * 1.1f;
        const Vec2 ms{std::cos(angleDeg * kDeg2Rad) * power, std::sin(angleDeg * kDeg2Rad) * power};
        Vec2 pos = bp_, vBody{};
        float t = 0;
        for (int i = 0; i < 300; ++i) {
            Vec2 prev = pos;
            t += h;
            pos += (ms + Vec2{0, gravity_ * t}) * h;
            vBody.y += g * h;
            pos += vBody * h;
            if (prev.y >= hoop.y && pos.y < hoop.y) {
                float vy = ms.y + gravity_ * t + vBody.y;
                if (-vy < 1.3f * ms.x) return 1e6f;  // too flat
                float cx = prev.x + (pos.x - prev.x) * (prev.y - hoop.y) / (prev.y - pos.y);
                return std::fabs(cx - (hoop.x - 0.05f));
            }
            if (pos.y < -9) break;
        }
        return 1e6f;
    }

    Vec2 bp_;
    float power_, gravity_;
};

}  // namespace lh::test
