#include "platform/render/Letterbox.h"

#include <cmath>

namespace lh {

Letterbox Letterbox::Fit(int outW, int outH, int logicalW, int logicalH) {
    Letterbox b;
    if (outW <= 0 || outH <= 0 || logicalW <= 0 || logicalH <= 0) return b;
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
    return {(p.x - static_cast<float>(x)) * sx,
            static_cast<float>(logicalH) - (p.y - static_cast<float>(y)) * sy};
}

}  // namespace lh
