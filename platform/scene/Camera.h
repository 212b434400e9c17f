#pragma once
// The orthographic camera and the screen: size in pixels, orientation, conversions.
#include <optional>

#include "platform/base/Math.h"

namespace lh {

enum class ScreenOrientation { LandscapeLeft, Portrait };

class Screen {
public:
    static int width();
    static int height();
    static ScreenOrientation orientation();
    // Turns the screen: the window (or the headless surface) swaps to the matching shape.
    static void SetOrientation(ScreenOrientation o);
    // Engine side: the pixel size of each orientation (headless 1920x1080, window e.g. 1280x720).
    static void Configure(int landscapeW, int landscapeH);
    static void SetSize(int w, int h);
    static int Version();  // bumped on every size change
};

class Camera {
public:
    static Camera& main();
    Vec3 position{0, 0, -10};
    float orthographicSize = 5;  // half the view height in world units
    Color backgroundColor{0.55f, 0.8f, 0.95f, 1};

    float Aspect() const;
    // Pixels have their origin at the bottom-left, as the engine's screen coordinates.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    // A pointer's place in the world for a game to aim or drag with: each coordinate bounded to
    // +-reach (a pointer far off the screen, which a script may send, keeps the game's sums finite);
    // none when a coordinate is not a number.
    std::optional<Vec2> PointerToWorld(Vec2 screen, float reach) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    float PixelsPerUnit() const;
    void Reset();
};

}  // namespace lh
