/*
 * Holds the one screen state of the program and converts between its pixels and the camera's world
 * units. The conversions read the current screen size on each call, so they follow a turn at once.
 * Changes of size raise a version number, which the window code compares with the last one it saw.
 */
#include "platform/scene/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Trace.h"

namespace lh {

namespace {
struct ScreenState {
    int landW = 1920, landH = 1080;
    int w = 1920, h = 1080;
    ScreenOrientation o = ScreenOrientation::LandscapeLeft;
    int version = 0;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() {
    return S().w;
}
int Screen::height() {
    return S().h;
}
ScreenOrientation Screen::orientation() {
    return S().o;
}
int Screen::Version() {
    return S().version;
}

// With a landscape shape of 1920 x 1080, portrait gives 1080 x 1920. Asking for the current
// orientation leaves the version alone, so the window is not fitted again.
void Screen::SetOrientation(ScreenOrientation o) {
    auto& s = S();
    if (o == s.o) return;
    s.o = o;
    if (o == ScreenOrientation::Portrait) {
        s.w = s.landH;
        s.h = s.landW;
    } else {
        s.w = s.landW;
        s.h = s.landH;
    }
    ++s.version;
    Trace::Emit("orientation", {{"value", o == ScreenOrientation::Portrait ? "portrait" : "landscape-left"}});
}

void Screen::Configure(int landscapeW, int landscapeH) {
    auto& s = S();
    s.landW = landscapeW;
    s.landH = landscapeH;
    s.o = ScreenOrientation::LandscapeLeft;
    s.w = landscapeW;
    s.h = landscapeH;
    ++s.version;
}

// Leaves the landscape shape as it was, so the next turn replaces this size with one made from
// landW and landH.
void Screen::SetSize(int w, int h) {
    auto& s = S();
    s.w = w;
    s.h = h;
    ++s.version;
}

Camera& Camera::main() {
    static Camera c;
    return c;
}

void Camera::Reset() {
    *this = Camera{};
}

float Camera::Aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

float Camera::PixelsPerUnit() const {
    return static_cast<float>(Screen::height()) / (2 * orthographicSize);
}

// At 1080 pixels high and a half height of 5 there are 108 pixels to a unit: on a 1920 wide screen
// x = 1500 lies (1500 - 960) / 108 = 5 units right of the camera.
Vec3 Camera::ScreenToWorldPoint(Vec2 p) const {
    float ppu = PixelsPerUnit();
    return {position.x + (p.x - Screen::width() * 0.5f) / ppu,
            position.y + (p.y - Screen::height() * 0.5f) / ppu, 0};
}

std::optional<Vec2> Camera::PointerToWorld(Vec2 screen, float reach) const {
    const Vec3 w = ScreenToWorldPoint(screen);
    // Tested first because clamp passes a NaN through; an infinite coordinate ends at the reach.
    if (std::isnan(w.x) || std::isnan(w.y)) return std::nullopt;
    return Vec2{std::clamp(w.x, -reach, reach), std::clamp(w.y, -reach, reach)};
}

Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
    float ppu = PixelsPerUnit();
    return {(w.x - position.x) * ppu + Screen::width() * 0.5f,
            (w.y - position.y) * ppu + Screen::height() * 0.5f};
}

}  // namespace lh
