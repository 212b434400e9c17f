#pragma once
// Base of UI pictures and texts: colour with alpha, an enabled flag, the raycast-target flag, and a
// tint that controls (button states, a toggle's check mark) multiply onto the colour.
#include "platform/render/Drawable.h"
#include "platform/scene/GameObject.h"

namespace lh {

class RectTransform;

class Graphic : public Component, public Drawable {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool e) { enabled_ = e; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool r) { raycastTarget_ = r; }
    // Set by controls; multiplies the colour when drawn.
    Color tint() const { return tint_; }
    void SetTint(Color t) { tint_ = t; }

    RectTransform* rectTransform() const;
    // Whether a canvas point (screen pixels) falls on this graphic.
    virtual bool Raycast(Vec2 screenPoint) const;

    bool IsDrawEnabled() const override { return enabled_; }

protected:
    void OnAttach() override;
    Color DrawColor() const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    }

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool enabled_ = true;
    bool raycastTarget_ = true;
};

}  // namespace lh
