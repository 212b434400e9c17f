/*
 * Rasterises the string at its size in output pixels, then divides the texture's size by the same
 * scale to place it in local units.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/render/DrawContext.h"
#include "platform/ui/RectTransform.h"

namespace lh {

void Text::Draw(DrawContext& dc) {
    auto* rt = rectTransform();
    if (!rt || text_.empty()) return;
    Color c = DrawColor();
    if (c.a <= 0) return;
    Affine m = transform()->LocalToWorld();
    float scale = dc.OutputScale(m);  // output pixels per local unit
    if (scale <= 1e-4f) return;
    Rect r = rt->rect();
    // Relies on Alignment listing three columns per row from the top: MiddleRight is 5, so column
    // 2, row 1.
    int col = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
    auto h = col == 0   ? TextRaster::HAlign::Left
             : col == 1 ? TextRaster::HAlign::Center
                        : TextRaster::HAlign::Right;
    // Font size 28 at scale 1.5 is rasterised at 42 pixels.
    int px = static_cast<int>(std::lround(static_cast<float>(fontSize_) * scale));
    // Rounding down keeps the wrap width within the rectangle.
    int wrapPx = wrap_ && r.w > 0 ? static_cast<int>(std::floor(r.w * scale)) : 0;
    SDL_Texture* tex = raster_.Get(text_, px, wrapPx, h);
    if (!tex) return;
    float w = static_cast<float>(raster_.width()) / scale, ht = static_cast<float>(raster_.height()) / scale;
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.w - w) * 0.5f : r.x + r.w - w;
    // y grows upwards, so the upper row hangs from r.y + r.h.
    float y = row == 0 ? r.y + r.h - ht : row == 1 ? r.y + (r.h - ht) * 0.5f : r.y;
    dc.DrawTexture(tex, m, {x, y}, {x + w, y + ht}, c);
}

void Text::Describe(TraceFields& out) const {
    out.emplace_back("text", text_);
    out.emplace_back("alpha", color().a);
}

}  // namespace lh
