#pragma once
// Fitting the logical screen into a window of another shape: the picture keeps its aspect ratio and
// bars fill the rest. Also where the window itself goes on the desktop when it opens or turns.
#include "platform/base/Math.h"

namespace lh {

struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;  // output rectangle, origin top-left

    static Letterbox Fit(int outW, int outH, int logicalW, int logicalH);
    // Output pixel (origin top-left) to logical screen pixel (origin bottom-left).
    Vec2 ToLogical(Vec2 outPx, int logicalW, int logicalH) const;
};

// The window manager's frame around the window's client area, in screen pixels.
struct WindowBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The client area of a window (screen pixels, origin top-left of the desktop).
struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The largest client area of the preferred size's shape, no bigger than the preferred size, whose frame
// (client area plus borders) fits inside the usable desktop area, centred in it. Never smaller than
// 1x1; an empty usable area gives the preferred size at the area's corner.
WindowRect PlaceWindow(const WindowRect& usable, const WindowBorders& borders, int preferredW,
                       int preferredH);

// A client area of the wanted size, each side cut down where the frame would not fit inside the usable
// desktop area, centred in it. Never smaller than 1x1; an empty usable area gives the wanted size at
// the area's corner.
WindowRect ClipWindow(const WindowRect& usable, const WindowBorders& borders, int wantedW, int wantedH);

}  // namespace lh
