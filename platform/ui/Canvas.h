#pragma once
// A screen-space overlay canvas: its subtree is drawn over the world in canvas pixels. With scaling
// by screen size, one canvas pixel is screen/reference pixels, matched to width (0) or height (1) or
// in between by a weight (geometric mean, as usual for UI scaling). Canvases draw in ascending
// sorting order; a canvas under another canvas is part of it.
#include <vector>

#include "platform/scene/GameObject.h"

namespace lh {

class RectTransform;

class Canvas : public Cloneable<Canvas, Component> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    Canvas() = default;
    Canvas(const Canvas& other);
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() override;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool e) { enabled_ = e; }
    ScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode m) { scaleMode_ = m; }
    Vec2 referenceResolution() const { return reference_; }
    // Also switches to scaling with the screen size.
    void SetReferenceResolution(Vec2 r);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = mathf::Clamp01(m); }
    float constantScale() const { return constantScale_; }
    void SetConstantScale(float s) { constantScale_ = s > 0 ? s : 1; }

    // Screen pixels per canvas pixel for the current screen.
    float ScaleFactor() const;
    // Places the canvas over the screen and lays out its rectangles (before drawing and raycasts).
    void UpdateLayout();
    // The root canvas this object belongs to (null outside any canvas).
    static Canvas* Of(const GameObject* go);
    // The canvas on this very object (GetComponent<Canvas>, quick for objects holding none).
    static Canvas* On(const GameObject* go);
    // Every canvas attached to an object and not yet destroyed, in no particular order.
    static const std::vector<Canvas*>& Attached();

protected:
    void OnAttach() override;

private:
    bool attached_ = false;  // listed in Attached()
    int sortingOrder_ = 0;
    bool enabled_ = true;
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    Vec2 reference_{1920, 1080};
    float match_ = 0;
    float constantScale_ = 1;
};

}  // namespace lh
