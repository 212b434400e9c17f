/*
 * Turns sprites, triangle lists, polygons and whole textures into SDL draw calls. Each draw
 * combines its matrix with the view, drops shapes outside the output rectangle, finds its texture
 * if it has one, and ends in Copy for upright rectangles or in Submit for other geometry. While
 * collect_ is set nothing reaches the renderer: SpriteTexture notes the pictures that have no
 * texture yet and the draw stops there. points_ and scratch_ are working buffers refilled by each
 * draw that uses them, so nothing may rely on their contents afterwards.
 */
#include "platform/render/DrawContext.h"

#include <SDL.h>

#include <cmath>

#include "platform/render/PicturePlan.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureSource.h"

namespace lh {

namespace {
Uint8 Channel(float v) {
    // Clamping comes first because a value above 1 would wrap in eight bits. 0.5 gives 127.5,
    // rounded to 128.
    return static_cast<Uint8>(std::lround(mathf::Clamp01(v) * 255.0f));
}
SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}
float Len(float x, float y) {
    return std::sqrt(x * x + y * y);
}
// Mirrored matrices pass as well; callers look at the signs of a and d themselves.
bool AxisAligned(const Affine& m) {
    return std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f;
}
}  // namespace

DrawContext::DrawContext(RenderDevice& device, const Affine& view, float outputScale)
    : device_(device), view_(view), outputScale_(outputScale), scratch_(device.scratch()) {}

void DrawContext::SetSpace(Space s, const Affine& view) {
    space_ = s;
    view_ = view;
}

void DrawContext::SetOutputRect(float x, float y, float w, float h) {
    // Switches on the test in OutOfView. The rectangle is in output coordinates, the ones points
    // have after the view matrix.
    cull_ = true;
    outX0_ = x;
    outY0_ = y;
    outX1_ = x + w;
    outY1_ = y + h;
}

// Compares the bounding box of the points, so a rotated shape may be kept although only its box
// reaches into view, but a visible one is not dropped. With a right edge at 100, points from x 100
// to 150 are out.
bool DrawContext::OutOfView(const Vec2* points, int count) const {
    if (!cull_ || count <= 0) return false;
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, points[i].x);
        x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y);
        y1 = std::max(y1, points[i].y);
    }
    // Touching an edge covers no pixel inside. NaN coordinates fail every test and are drawn as before.
    return x1 <= outX0_ || x0 >= outX1_ || y1 <= outY0_ || y0 >= outY1_;
}

float DrawContext::OutputScale(const Affine& m) const {
    Affine o = view_ * m;
    // The lengths of the transformed x and y axes are the scales, whatever the rotation; the
    // larger is taken. Axes (0, 2) and (-3, 0) give 3.
    return std::max(Len(o.a, o.b), Len(o.c, o.d));
}

SDL_Texture* DrawContext::SpriteTexture(const Sprite& sprite, Vec2 pixelsPerSpritePixel, float& u0, float& v0,
                                        float& u1, float& v1, int& srcX, int& srcY, int& srcW, int& srcH,
                                        bool& opaque) {
    TextureSource* src = sprite.texture().get();
    if (!src || src->width() <= 0 || src->height() <= 0) return nullptr;
    // A collecting pass asks for the exact size but does not acquire anything. The null result
    // makes the calling draw return early.
    if (collect_) {
        int w = 0, h = 0;
        src->ExactSize(pixelsPerSpritePixel.x, pixelsPerSpritePixel.y, w, h);
        if (!src->HasAny()) collect_->push_back({sprite.texture(), w, h});
        return nullptr;
    }
    int tw = 0, th = 0;
    SDL_Texture* tex = src->Acquire(pixelsPerSpritePixel.x, pixelsPerSpritePixel.y, tw, th, &opaque);
    // Noted before the null test below, so a picture that could not be acquired is still recorded
    // as wanted.
    if (PicturePlan::Noting()) {
        int ew = 0, eh = 0;
        src->ExactSize(pixelsPerSpritePixel.x, pixelsPerSpritePixel.y, ew, eh);
        PicturePlan::Drawn(sprite, ew, eh);
    }
    if (!tex) return nullptr;
    Rect r = sprite.rect();
    float nw = static_cast<float>(src->width()), nh = static_cast<float>(src->height());
    // Dividing by the source's nominal size makes the coordinates independent of the size of the
    // texture acquired. In a source 100 high, a rect with y 0 and h 25 gives v0 0.75 and v1 1.
    u0 = r.x / nw;
    u1 = (r.x + r.w) / nw;
    v0 = 1.0f - (r.y + r.h) / nh;  // texture rows run top-down
    v1 = 1.0f - r.y / nh;
    srcX = static_cast<int>(std::lround(u0 * static_cast<float>(tw)));
    srcY = static_cast<int>(std::lround(v0 * static_cast<float>(th)));
    // The width is the difference of two rounded edges, not a rounded width, so neighbours in one
    // texture share an edge. At tw 101, u from 0.25 to 0.5 gives edges 25 and 51, width 26, and
    // the next sprite begins at 51. The minimum of 1 keeps a tiny sprite from having an empty
    // source.
    srcW = std::max(1, static_cast<int>(std::lround(u1 * static_cast<float>(tw))) - srcX);
    srcH = std::max(1, static_cast<int>(std::lround(v1 * static_cast<float>(th))) - srcY);
    return tex;
}

void DrawContext::Submit(SDL_Texture* tex, const SDL_Vertex* v, int n, const int* idx, int ni, bool opaque) {
    if (collect_) return;
    if (tex) {
        // The vertices carry the colour here, so the tint that Copy may have left on the same
        // texture has to be reset.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        // Blending is left out only if the texture is opaque and no vertex is translucent. Without
        // a texture SDL uses the renderer's own draw blend mode, which this method does not set.
        bool blend = !opaque;
        for (int i = 0; i < n && !blend; ++i) blend = v[i].color.a != 255;
        SDL_SetTextureBlendMode(tex, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
    SDL_RenderGeometry(device_.renderer(), tex, v, n, idx, ni);
    ++drawCalls_;
}

void DrawContext::Copy(SDL_Texture* tex, bool opaque, const SDL_Rect& src, const SDL_FRect& to, Color color) {
    if (collect_) return;
    SDL_FRect dst = to;
    // The renderer copies 1:1 only when the whole-pixel output rectangle is the source's size; within a
    // pixel of it, the rectangle is snapped to whole pixels so the copy takes that path.
    if (std::fabs(dst.w - static_cast<float>(src.w)) <= 1.0f &&
        std::fabs(dst.h - static_cast<float>(src.h)) <= 1.0f) {
        // Half the size difference is added before rounding to keep the centre in place: x 10.3
        // and width 64.6 for a source 64 wide become 10.6, rounded to 11, and width 64.
        dst.x = std::round(dst.x + (dst.w - static_cast<float>(src.w)) * 0.5f);
        dst.y = std::round(dst.y + (dst.h - static_cast<float>(src.h)) * 0.5f);
        dst.w = static_cast<float>(src.w);
        dst.h = static_cast<float>(src.h);
    }
    SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // An opaque picture covers what is under it: no blending, unless the draw itself is translucent.
    SDL_SetTextureBlendMode(tex, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(device_.renderer(), tex, &src, &dst);
    ++drawCalls_;
}

void DrawContext::DrawSprite(const Sprite& sprite, const Affine& m, Vec2 size, Color color, bool flipX,
                             bool flipY) {
    // A negative size is allowed and mirrors the sprite; only zero is refused.
    if (color.a <= 0 || size.x == 0 || size.y == 0) return;
    Rect r = sprite.rect();
    if (r.w <= 0 || r.h <= 0) return;
    Affine o = view_ * m;
    Vec2 pv = sprite.pivot();
    // The local rectangle lies around the pivot, given as a fraction of the size: pivot 0.5 and
    // size 2 span -1 to 1.
    float x0 = -pv.x * size.x, x1 = (1 - pv.x) * size.x;
    float y0 = -pv.y * size.y, y1 = (1 - pv.y) * size.y;
    Vec2 p[4] = {o.Apply({x0, y0}), o.Apply({x1, y0}), o.Apply({x1, y1}), o.Apply({x0, y1})};
    // Tested before the texture is looked up, so a sprite out of view does not cause a picture to
    // be made.
    if (OutOfView(p, 4)) return;
    // Output pixels per picture pixel across and down (the picture is made at that size).
    Vec2 ppsp{Len(o.a, o.b) * std::fabs(size.x) / r.w, Len(o.c, o.d) * std::fabs(size.y) / r.h};
    float u0, v0, u1, v1;
    int sx, sy, sw, sh;
    bool opaque = false;
    // The wanted resolution follows the size on the output: 50 output pixels per unit, size 2 and
    // a rect 200 wide ask for 0.5 pixels per picture pixel.
    SDL_Texture* tex = SpriteTexture(sprite, ppsp, u0, v0, u1, v1, sx, sy, sw, sh, opaque);
    if (!tex) return;
    if (AxisAligned(o)) {
        // Output y runs down: a picture is upright when the local y axis maps downwards.
        bool fx = ((o.a < 0) != flipX) != (size.x < 0);
        // The matrix, the flip flag and the sign of the size each turn the picture over once, so
        // two of them cancel. With o.d -50, flipY set and a negative height, fy is false and the
        // plain copy below still serves.
        bool fy = ((o.d > 0) != flipY) != (size.y < 0);
        if (!fx && !fy) {
            float ax = o.a * x0 + o.tx, bx = o.a * x1 + o.tx;
            float ay = o.d * y0 + o.ty, by = o.d * y1 + o.ty;
            // Cancelled mirrors can leave the corners in reverse order, hence the minimum and the
            // absolute size.
            SDL_FRect dst{std::min(ax, bx), std::min(ay, by), std::fabs(bx - ax), std::fabs(by - ay)};
            Copy(tex, opaque, SDL_Rect{sx, sy, sw, sh}, dst, color);
            return;
        }
    }
    // Only the flags are applied to the texture coordinates. Mirroring by the matrix or a negative
    // size is already in the corner positions and would be undone if it were swapped here too.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    SDL_Color c = ToSdl(color);
    SDL_Vertex v[4] = {{{p[0].x, p[0].y}, c, {u0, v1}},
                       {{p[1].x, p[1].y}, c, {u1, v1}},
                       {{p[2].x, p[2].y}, c, {u1, v0}},
                       {{p[3].x, p[3].y}, c, {u0, v0}}};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    Submit(tex, v, 4, kQuad, 6, opaque);
}

// The corners must run around the quad, as it is split along the line from corner 0 to corner 2.
// spriteDrawSize only chooses the picture's resolution and does not move the corners.
void DrawContext::DrawSpriteQuad(const Sprite& sprite, const Affine& m, const Vec2 corners[4],
                                 const Vec2 uv[4], Color color, Vec2 spriteDrawSize) {
    Vertex2D v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], uv[i], color};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(&sprite, m, v, 4, kQuad, 6, spriteDrawSize);
}

// Without a sprite the triangles are drawn in their vertex colours alone and the uv values have no
// effect.
void DrawContext::DrawTriangles(const Sprite* sprite, const Affine& m, const Vertex2D* vertices,
                                int vertexCount, const int* indices, int indexCount, Vec2 spriteDrawSize) {
    if (vertexCount < 3) return;
    Affine o = view_ * m;
    auto& pos = points_;
    pos.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) pos[static_cast<size_t>(i)] = o.Apply(vertices[i].pos);
    if (OutOfView(pos.data(), vertexCount)) return;
    SDL_Texture* tex = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    bool opaque = false;
    if (sprite) {
        Rect r = sprite->rect();
        if (r.w <= 0 || r.h <= 0) return;
        Vec2 ppsp{Len(o.a, o.b) * std::fabs(spriteDrawSize.x) / r.w,
                  Len(o.c, o.d) * std::fabs(spriteDrawSize.y) / r.h};
        int sx, sy, sw, sh;
        tex = SpriteTexture(*sprite, ppsp, u0, v0, u1, v1, sx, sy, sw, sh, opaque);
        if (!tex) return;
    }
    auto& buf = scratch_;
    buf.resize(static_cast<size_t>(vertexCount));
    // The uv runs over the sprite's rect, not the whole texture: with u0 0.25 and u1 0.5, a uv.x
    // of 0.5 lands at 0.375.
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex2D& s = vertices[i];
        Vec2 p = pos[static_cast<size_t>(i)];
        // Sprite uv (origin bottom-left) to texture coordinates (origin top-left).
        buf[static_cast<size_t>(i)] = {
            {p.x, p.y}, ToSdl(s.color), {u0 + (u1 - u0) * s.uv.x, v1 - (v1 - v0) * s.uv.y}};
        // The renderer refuses a whole call with any texture coordinate outside 0 .. 1, and sums of
        // floats put a coordinate meant to be 0 or 1 a hair outside.
        auto& tc = buf[static_cast<size_t>(i)].tex_coord;
        // This limits to the whole texture, not to the sprite's part of it. In the case above a
        // uv.x of 1.2 gives 0.55 and would show what lies beside the sprite.
        tc.x = mathf::Clamp01(tc.x);
        tc.y = mathf::Clamp01(tc.y);
    }
    // Without indices the vertices are taken three at a time and indexCount is ignored.
    Submit(tex, buf.data(), vertexCount, indices, indices ? indexCount : 0, opaque);
}

// The outline should be convex, or at least fully visible from its first point; otherwise
// triangles of the fan cover area outside it.
void DrawContext::DrawPolygon(const Affine& m, const Vec2* points, int count, Color color) {
    if (count < 3 || color.a <= 0) return;
    Affine o = view_ * m;
    SDL_Color c = ToSdl(color);
    auto& buf = scratch_;
    // A fan around the first point, as triangles.
    auto& pos = points_;
    pos.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) pos[static_cast<size_t>(i)] = o.Apply(points[i]);
    if (OutOfView(pos.data(), count)) return;
    // A fan over n points has n - 2 triangles: 5 points give 3 triangles, 9 vertices.
    buf.resize(static_cast<size_t>(3 * (count - 2)));
    size_t k = 0;
    Vec2 p0 = pos[0];
    for (int i = 1; i + 1 < count; ++i) {
        Vec2 a = pos[static_cast<size_t>(i)], b = pos[static_cast<size_t>(i + 1)];
        buf[k++] = {{p0.x, p0.y}, c, {0, 0}};
        buf[k++] = {{a.x, a.y}, c, {0, 0}};
        buf[k++] = {{b.x, b.y}, c, {0, 0}};
    }
    Submit(nullptr, buf.data(), static_cast<int>(k), nullptr, 0);
}

void DrawContext::DrawQuad(const Affine& m, Vec2 min, Vec2 max, Color color) {
    // Listed around the edge; a crossed order would make the fan fold over itself.
    Vec2 p[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    DrawPolygon(m, p, 4, color);
}

void DrawContext::DrawTexture(SDL_Texture* tex, const Affine& m, Vec2 min, Vec2 max, Color color) {
    if (!tex || color.a <= 0) return;
    Affine o = view_ * m;
    Vec2 p[4] = {o.Apply(min), o.Apply({max.x, min.y}), o.Apply(max), o.Apply({min.x, max.y})};
    if (OutOfView(p, 4)) return;
    SDL_Color c = ToSdl(color);
    // Only an upright, unmirrored texture can be copied. As o.d is negative, max.y becomes the top
    // edge: with o.d -1 and ty 100, y from 10 to 30 gives 70 to 90. This expects min to be below
    // max on both axes.
    if (AxisAligned(o) && o.a > 0 && o.d < 0) {
        float ax = o.a * min.x + o.tx, bx = o.a * max.x + o.tx;
        float ay = o.d * max.y + o.ty, by = o.d * min.y + o.ty;
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        // Passed as not opaque, since nothing is known here about the texture's alpha, so it is
        // blended.
        Copy(tex, false, SDL_Rect{0, 0, tw, th}, SDL_FRect{ax, ay, bx - ax, by - ay}, color);
        return;
    }
    SDL_Vertex v[4] = {{{p[0].x, p[0].y}, c, {0, 1}},
                       {{p[1].x, p[1].y}, c, {1, 1}},
                       {{p[2].x, p[2].y}, c, {1, 0}},
                       {{p[3].x, p[3].y}, c, {0, 0}}};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    Submit(tex, v, 4, kQuad, 6);
}

}  // namespace lh
