#pragma once
// Draws a sprite in the world at its object's transform: colour with alpha, flips, sorting order,
// and a tiled mode that repeats the picture over a set size (in world units).
#include <memory>

#include "platform/render/Drawable.h"
#include "platform/scene/GameObject.h"

namespace lh {

class Sprite;

class SpriteRenderer : public Cloneable<SpriteRenderer, Component>, public Drawable {
public:
    enum class DrawMode { Simple, Tiled };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    // Loads the picture by resource path; a missing picture leaves no sprite (nothing is drawn).
    void LoadSprite(const std::string& path);
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void SetFlipX(bool f) { flipX_ = f; }
    void SetFlipY(bool f) { flipY_ = f; }
    DrawMode drawMode() const { return mode_; }
    void SetDrawMode(DrawMode m) { mode_ = m; }
    // Drawn size in world units in tiled mode (simple mode uses the sprite's own size).
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool e) { enabled_ = e; }
    // World-space bounds of the drawn picture (axis-aligned), empty without a sprite.
    Rect bounds() const;

    bool IsDrawEnabled() const override { return enabled_ && sprite_ != nullptr; }
    void Draw(DrawContext& dc) override;
    void Describe(TraceFields& out) const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false, flipY_ = false;
    DrawMode mode_ = DrawMode::Simple;
    Vec2 size_{1, 1};
    bool enabled_ = true;
};

}  // namespace lh
