#pragma once
// A UI picture over its rectangle: sprite, colour, native size, and filled drawing (horizontal,
// vertical, radial 90/180/360 with origin, amount and direction). Without a sprite it is a plain
// coloured panel; an image whose picture could not be loaded shows nothing.
#include <memory>
#include <string>

#include "platform/ui/FillGeometry.h"
#include "platform/ui/Graphic.h"

namespace lh {

class Sprite;

class Image : public Cloneable<Image, Graphic> {
public:
    enum class Type { Simple, Filled };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // Null makes a plain coloured panel.
    void SetSprite(std::shared_ptr<Sprite> s);
    // Loads a picture by resource path; when it is missing the image shows no picture.
    void LoadSprite(const std::string& path);
    // Sets the rectangle's size to the sprite's size in pixels.
    void SetNativeSize();

    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float a) { fillAmount_ = mathf::Clamp01(a); }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool c) { fillClockwise_ = c; }
    // Keep the picture's aspect ratio inside the rectangle (centred).
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool p) { preserveAspect_ = p; }

    bool IsDrawEnabled() const override { return Graphic::IsDrawEnabled() && !missing_; }
    void Draw(DrawContext& dc) override;
    void Describe(TraceFields& out) const override;

private:
    Rect DrawRect() const;
    std::shared_ptr<Sprite> sprite_;
    std::string missingPath_;
    bool missing_ = false;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace lh
