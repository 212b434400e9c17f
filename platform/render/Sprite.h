#pragma once
// A sprite: a rectangle of a picture's texture with a pivot and a pixels-per-unit scale.
#include <memory>
#include <string>

#include "platform/base/Math.h"

namespace lh {

class TextureSource;

class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    // The whole picture of `source`, pivot 0..1 within it (origin bottom-left).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<TextureSource> source, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit);
    // A new sprite cut from the texture of `from`: `rect` in the texture's native pixels (origin
    // bottom-left, clamped to the texture), pivot 0..1 within the new rectangle. Null when from is null.
    static std::shared_ptr<Sprite> Create(const std::shared_ptr<Sprite>& from, Rect rect, Vec2 pivot);

    // Resource path the picture was loaded from ("" when made otherwise).
    const std::string& path() const { return path_; }
    void SetPath(std::string p) { path_ = std::move(p); }
    const std::shared_ptr<TextureSource>& texture() const { return source_; }
    // Rectangle within the texture, native pixels, origin bottom-left.
    Rect rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return ppu_; }
    // Size in pixels at the picture's own resolution ("set native size").
    Vec2 nativeSize() const { return {rect_.w, rect_.h}; }
    // Size in world units (native size / pixels per unit).
    Vec2 size() const { return {rect_.w / ppu_, rect_.h / ppu_}; }
    // Native size of the whole texture in pixels.
    Vec2 textureSize() const;

private:
    std::shared_ptr<TextureSource> source_;
    std::string path_;
    Rect rect_;
    Vec2 pivot_{0.5f, 0.5f};
    float ppu_ = kDefaultPixelsPerUnit;
};

}  // namespace lh
