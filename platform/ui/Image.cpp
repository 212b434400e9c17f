/*
 * Draws a sprite, or a plain quad without one, into the object's rectangle, coloured by colour
 * times tint. Draw takes the area from DrawRect and then goes one of two ways: Simple covers it
 * whole, other types draw the polygon from FillGeometry as triangles.
 */
#include "platform/ui/Image.h"

#include "platform/render/DrawContext.h"
#include "platform/render/Sprite.h"
#include "platform/render/Sprites.h"
#include "platform/ui/RectTransform.h"

namespace lh {

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    missing_ = false;
    missingPath_.clear();
}

void Image::LoadSprite(const std::string& path) {
    sprite_ = Sprites::Load(path);
    // A failed load keeps its path, so Describe can still name the sprite that was asked for.
    missing_ = sprite_ == nullptr;
    missingPath_ = missing_ ? path : std::string();
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    if (auto* rt = rectTransform()) rt->SetSize(sprite_->nativeSize());
}

Rect Image::DrawRect() const {
    auto* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (preserveAspect_ && sprite_ && sprite_->rect().w > 0 && sprite_->rect().h > 0 && r.w > 0 && r.h > 0) {
        float aspect = sprite_->rect().w / sprite_->rect().h;
        // A 200x100 sprite in a 300x100 rectangle: 3 exceeds 2, so the width becomes 200 and x
        // moves by 50 to centre it.
        if (r.w / r.h > aspect) {
            float w = r.h * aspect;
            r.x += (r.w - w) * 0.5f;
            r.w = w;
        } else {
            float h = r.w / aspect;
            r.y += (r.h - h) * 0.5f;
            r.h = h;
        }
    }
    return r;
}

void Image::Draw(DrawContext& dc) {
    Rect r = DrawRect();
    if (r.w <= 0 || r.h <= 0) return;
    Color c = DrawColor();
    if (c.a <= 0) return;
    Affine m = transform()->LocalToWorld();
    if (type_ == Type::Simple) {
        if (sprite_) {
            // DrawSprite places the pivot at local (0,0): shift so the picture covers the rectangle.
            Vec2 pv = sprite_->pivot();
            Affine at = m * Affine::TRS({r.x + pv.x * r.w, r.y + pv.y * r.h}, 0, {1, 1});
            dc.DrawSprite(*sprite_, at, {r.w, r.h}, c);
        } else {
            dc.DrawQuad(m, {r.x, r.y}, {r.x + r.w, r.y + r.h}, c);
        }
        return;
    }
    FillGeometry g = FillGeometry::Build(fillMethod_, fillOrigin_, fillAmount_, fillClockwise_);
    if (g.count < 3) return;
    // Room for all 10 points a FillGeometry can hold; a fan of 10 has 8 triangles, hence 24
    // indices.
    Vertex2D v[10];
    int idx[24];
    int ni = 0;
    for (int i = 0; i < g.count; ++i) {
        Vec2 u = g.points[static_cast<size_t>(i)];
        // Stretches the unit-square point over the rectangle and passes it on unscaled as well.
        v[i] = {{r.x + u.x * r.w, r.y + u.y * r.h}, u, c};
    }
    for (int i = 1; i + 1 < g.count; ++i) {
        // Point 0 is shared by all triangles, as the polygon is star-shaped around it.
        idx[ni++] = 0;
        idx[ni++] = i;
        idx[ni++] = i + 1;
    }
    dc.DrawTriangles(sprite_.get(), m, v, g.count, idx, ni, {r.w, r.h});
}

void Image::Describe(TraceFields& out) const {
    out.emplace_back("sprite", sprite_ ? sprite_->path() : missingPath_);
    out.emplace_back("alpha", color().a);
}

}  // namespace lh
