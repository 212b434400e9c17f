/*
 * Places a sprite in the world through its object's transform, as one picture or as a grid of
 * tiles, and measures the box it covers. Drawing and measuring both work in local units counted
 * from the pivot, so the pivot sits on the object's origin. The transform is read afresh on each
 * call and nothing is cached.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/render/DrawContext.h"
#include "platform/render/Sprite.h"
#include "platform/render/Sprites.h"

namespace lh {

void SpriteRenderer::LoadSprite(const std::string& path) {
    sprite_ = Sprites::Load(path);
}

Rect SpriteRenderer::bounds() const {
    if (!sprite_) return {};
    Vec2 sz = mode_ == DrawMode::Tiled ? size_ : sprite_->size();
    Vec2 pv = sprite_->pivot();
    Affine m = transform()->LocalToWorld();
    // All four corners are transformed because a rotation can make any of them the outermost: a 2
    // x 1 sprite turned by 90 degrees gives a box 1 wide and 2 high.
    Vec2 c[4] = {m.Apply({-pv.x * sz.x, -pv.y * sz.y}), m.Apply({(1 - pv.x) * sz.x, -pv.y * sz.y}),
                 m.Apply({(1 - pv.x) * sz.x, (1 - pv.y) * sz.y}), m.Apply({-pv.x * sz.x, (1 - pv.y) * sz.y})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Draw(DrawContext& dc) {
    if (!sprite_) return;
    Affine m = transform()->LocalToWorld();
    if (mode_ == DrawMode::Simple) {
        dc.DrawSprite(*sprite_, m, sprite_->size(), color_, flipX_, flipY_);
        return;
    }
    // Tiled: whole tiles from the bottom-left corner, the last row and column cut to fit.
    Vec2 tile = sprite_->size();
    if (tile.x <= 0 || tile.y <= 0 || size_.x <= 0 || size_.y <= 0) return;
    // Multiplied on the right, the mirroring happens in local space, about the pivot and before
    // the object's own transform.
    if (flipX_ || flipY_) m = m * Affine::TRS({}, 0, {flipX_ ? -1.0f : 1.0f, flipY_ ? -1.0f : 1.0f});
    Vec2 pv = sprite_->pivot();
    Vec2 origin{-pv.x * size_.x, -pv.y * size_.y};
    // The small slack keeps a rounding error from adding a sliver of a tile: 3.00001 tiles give 3,
    // while 2.5 give 3 with the last cut to half. Beyond 256 tiles a side, the rest stays undrawn.
    int nx = std::min(256, static_cast<int>(std::ceil(size_.x / tile.x - 1e-4f)));
    int ny = std::min(256, static_cast<int>(std::ceil(size_.y / tile.y - 1e-4f)));
    for (int j = 0; j < ny; ++j) {
        float y0 = static_cast<float>(j) * tile.y, y1 = std::min(size_.y, y0 + tile.y);
        for (int i = 0; i < nx; ++i) {
            float x0 = static_cast<float>(i) * tile.x, x1 = std::min(size_.x, x0 + tile.x);
            Vec2 corners[4] = {origin + Vec2{x0, y0}, origin + Vec2{x1, y0}, origin + Vec2{x1, y1},
                               origin + Vec2{x0, y1}};
            // A whole tile maps the whole picture; the division alone can land a hair above 1, and
            // a texture coordinate outside 0 .. 1 makes the renderer drop the tile.
            float u = i + 1 < nx ? 1.0f : std::min(1.0f, (x1 - x0) / tile.x);
            float v = j + 1 < ny ? 1.0f : std::min(1.0f, (y1 - y0) / tile.y);
            Vec2 uv[4] = {{0, 0}, {u, 0}, {u, v}, {0, v}};
            dc.DrawSpriteQuad(*sprite_, m, corners, uv, color_, tile);
        }
    }
}

void SpriteRenderer::Describe(TraceFields& out) const {
    out.emplace_back("sprite", sprite_ ? sprite_->path() : std::string());
    out.emplace_back("alpha", color_.a);
}

}  // namespace lh
