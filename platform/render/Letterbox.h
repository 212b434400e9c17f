#pragma once
// Fitting the logical screen into a window of another shape: the picture keeps its aspect ratio and
// bars fill the rest.
#include "platform/Math.h"

namespace lh {

struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;  // output rectangle, origin top-left

    static Letterbox Fit(int outW, int outH, int logicalW, int logicalH);
    // Output pixel (origin top-left) to logical screen pixel (origin bottom-left).
    Vec2 ToLogical(Vec2 outPx, int logicalW, int logicalH) const;
};

}  // namespace lh
