/*
 * Pure arithmetic on rectangles, with no window calls: the centred picture area inside an output,
 * the way back from output points to logical ones, and a window's client area on the desktop.
 * PlaceWindow shrinks both sides by one factor, while ClipWindow cuts each side alone and may
 * change the shape.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace lh {

Letterbox Letterbox::Fit(int outW, int outH, int logicalW, int logicalH) {
    Letterbox b;
    if (outW <= 0 || outH <= 0 || logicalW <= 0 || logicalH <= 0) return b;
    // The tighter side decides: a 400x200 screen in an 800x600 output gets scale 2, so 800x400
    // with bars of 100 above and below.
    double s = std::min(static_cast<double>(outW) / logicalW, static_cast<double>(outH) / logicalH);
    b.w = static_cast<int>(std::lround(logicalW * s));
    b.h = static_cast<int>(std::lround(logicalH * s));
    b.x = (outW - b.w) / 2;
    b.y = (outH - b.h) / 2;
    return b;
}

Vec2 Letterbox::ToLogical(Vec2 p, int logicalW, int logicalH) const {
    if (w <= 0 || h <= 0) return {};
    float sx = static_cast<float>(logicalW) / static_cast<float>(w);
    float sy = static_cast<float>(logicalH) / static_cast<float>(h);
    // Points on the bars are not clamped: in that example output y 100 gives logical 200, and y 50
    // gives 225, above the screen.
    return {(p.x - static_cast<float>(x)) * sx,
            static_cast<float>(logicalH) - (p.y - static_cast<float>(y)) * sy};
}

WindowRect PlaceWindow(const WindowRect& usable, const WindowBorders& borders, int preferredW,
                       int preferredH) {
    preferredW = std::max(1, preferredW);
    preferredH = std::max(1, preferredH);
    int availW = usable.w - borders.left - borders.right;
    int availH = usable.h - borders.top - borders.bottom;
    if (availW <= 0 || availH <= 0)
        return {usable.x + borders.left, usable.y + borders.top, preferredW, preferredH};
    WindowRect r;
    double s =
        std::min({1.0, static_cast<double>(availW) / preferredW, static_cast<double>(availH) / preferredH});
    // Rounded down so the frame never pokes out by a pixel.
    r.w = std::clamp(static_cast<int>(std::floor(preferredW * s + 1e-9)), 1, availW);
    // The small addition keeps a product that lands just under a whole number from losing a pixel.
    r.h = std::clamp(static_cast<int>(std::floor(preferredH * s + 1e-9)), 1, availH);
    r.x = usable.x + borders.left + (availW - r.w) / 2;
    r.y = usable.y + borders.top + (availH - r.h) / 2;
    return r;
}

WindowRect ClipWindow(const WindowRect& usable, const WindowBorders& borders, int wantedW, int wantedH) {
    wantedW = std::max(1, wantedW);
    wantedH = std::max(1, wantedH);
    int availW = usable.w - borders.left - borders.right;
    int availH = usable.h - borders.top - borders.bottom;
    if (availW <= 0 || availH <= 0)
        return {usable.x + borders.left, usable.y + borders.top, wantedW, wantedH};
    WindowRect r;
    // A wanted 500x900 with 800x600 available becomes 500x600.
    r.w = std::min(wantedW, availW);
    r.h = std::min(wantedH, availH);
    r.x = usable.x + borders.left + (availW - r.w) / 2;
    r.y = usable.y + borders.top + (availH - r.h) / 2;
    return r;
}

}  // namespace lh
