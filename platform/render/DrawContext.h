#pragma once
// What a Drawable draws through. Coordinates are in the current space: world units (mapped by the
// camera) for world drawables, canvas pixels (the logical screen, origin bottom-left) under a canvas.
// Every call takes an Affine that maps the drawable's local coordinates into that space (usually
// transform()->LocalToWorld()).
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"

struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_FRect;

namespace lh {

class Sprite;
class RenderDevice;
struct PictureWant;

struct Vertex2D {
    Vec2 pos;  // local coordinates
    Vec2 uv;   // 0..1 across the sprite's rectangle, origin bottom-left (ignored without a sprite)
    Color color;
};

class DrawContext {
public:
    enum class Space { World, Canvas };

    DrawContext(RenderDevice& device, const Affine& view, float outputScale);
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    Space space() const { return space_; }

    // A sprite with its pivot at local (0,0), `size` in units of the space (e.g. sprite->size() in
    // the world, sprite->nativeSize() on a canvas), tinted by `color` (alpha included).
    void DrawSprite(const Sprite& sprite, const Affine& m, Vec2 size, Color color, bool flipX = false,
                    bool flipY = false);
    // A textured quad: corners (bottom-left, bottom-right, top-right, top-left) in local coordinates
    // with explicit uv in the sprite's own 0..1 space. `spriteDrawSize` is the size in units of the
    // space at which the whole sprite appears (it chooses the resolution the picture is drawn at).
    void DrawSpriteQuad(const Sprite& sprite, const Affine& m, const Vec2 corners[4], const Vec2 uv[4],
                        Color color, Vec2 spriteDrawSize);
    // A solid convex polygon (or any polygon star-shaped around its first point), local coordinates.
    void DrawPolygon(const Affine& m, const Vec2* points, int count, Color color);
    // A solid axis-aligned local rectangle.
    void DrawQuad(const Affine& m, Vec2 min, Vec2 max, Color color);
    // Triangles (indices into vertices; null indices: every three vertices), textured by `sprite`
    // (or solid when null). Vertex colours multiply the picture.
    void DrawTriangles(const Sprite* sprite, const Affine& m, const Vertex2D* vertices, int vertexCount,
                       const int* indices, int indexCount, Vec2 spriteDrawSize);

    // Output pixels per unit of local length under `m` (to choose detail).
    float OutputScale(const Affine& m) const;

    // Engine side.
    void SetSpace(Space s, const Affine& view);
    // The output rectangle the frame is clipped to (output pixels, origin top-left). Geometry wholly
    // outside it is skipped before its picture is acquired, so pictures out of view are not rasterised
    // until they come into view. Without one nothing is skipped.
    void SetOutputRect(float x, float y, float w, float h);
    // A raw texture (text): the whole texture over the local rectangle min..max.
    void DrawTexture(SDL_Texture* tex, const Affine& m, Vec2 min, Vec2 max, Color color);
    int drawCalls() const { return drawCalls_; }
    // A pass that draws nothing and only lists the pictures the frame would draw that have no texture
    // yet (null: draw as usual). Other new sizes are made on workers as the frame draws.
    void CollectInto(std::vector<PictureWant>* wants) { collect_ = wants; }
    RenderDevice& device() { return device_; }

private:
    SDL_Texture* SpriteTexture(const Sprite& sprite, Vec2 pixelsPerSpritePixel, float& u0, float& v0,
                               float& u1, float& v1, int& srcX, int& srcY, int& srcW, int& srcH,
                               bool& opaque);
    // Triangles; an opaque texture is drawn without blending unless a vertex is translucent.
    void Submit(SDL_Texture* tex, const SDL_Vertex* v, int n, const int* idx, int ni, bool opaque = false);
    // A picture's source rectangle onto an output rectangle, 1:1 when their sizes agree to a pixel.
    void Copy(SDL_Texture* tex, bool opaque, const SDL_Rect& src, const SDL_FRect& to, Color color);
    // Whether points already mapped to output pixels lie wholly outside the output rectangle.
    bool OutOfView(const Vec2* points, int count) const;

    RenderDevice& device_;
    Affine view_;
    float outputScale_ = 1;  // output pixels per logical screen pixel
    Space space_ = Space::World;
    int drawCalls_ = 0;
    bool cull_ = false;
    float outX0_ = 0, outY0_ = 0, outX1_ = 0, outY1_ = 0;
    std::vector<Vec2> points_;  // output positions of the geometry being drawn
    std::vector<SDL_Vertex>& scratch_;
    std::vector<PictureWant>* collect_ = nullptr;
};

}  // namespace lh
