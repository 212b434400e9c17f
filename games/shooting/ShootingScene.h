#pragma once
// The shooting scene's layout values and physics layers (the builder is in ShootingScene.cpp).
#include "platform/base/Math.h"

namespace lh {

struct ShootingScene {
    static constexpr const char* kName = "投篮游戏";
    // Portrait camera: 19.2 units high, so a 1080 x 1920 screen shows 10.8 x 19.2 units.
    static constexpr float kOrthographicSize = 9.6f;
    static constexpr Vec2 kBallPoint{-4.4f, -5.0f};
    static constexpr float kFloorTop = -8.2f;
    static constexpr float kFloorThickness = 3.0f;
    // The court's solid walls stand at x = +-kWallX, kWallThickness thick.
    static constexpr float kWallX = 6.0f;
    static constexpr float kWallThickness = 1.0f;
    // A ball beyond the walls' outer faces or under the floor has left the court and cannot come back.
    static constexpr float kCourtHalfWidth = kWallX + kWallThickness / 2;
    static constexpr float kCourtBottom = kFloorTop - kFloorThickness;
    static constexpr float kBallRadius = 0.3f;
    static constexpr float kRimHalfWidth = 0.72f;
    // The balls' launch settings (their scene settings _power and Gravity).
    static constexpr float kPower = 10;
    static constexpr float kGravity = -9;

    // Physics layers of the scene, named on first use: live balls, baskets and letters, ended balls.
    static int BallLayer();
    static int BasketLayer();
    static void SetupLayers();
};

}  // namespace lh
