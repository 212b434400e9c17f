#pragma once
// The rectangle of a UI object within its parent's rectangle: anchors (0..1 of the parent), pivot,
// anchored position (pivot relative to the anchor reference point) and size delta. It drives the
// object's local position; position, rotation and scale otherwise work as on any transform (moving the
// transform moves the anchored position with it).
#include "platform/scene/GameObject.h"

namespace lh {

class RectTransform : public Cloneable<RectTransform, Component> {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 a);
    void SetAnchorMax(Vec2 a);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 p);
    void SetAnchoredPosition(Vec2 p);
    void SetSizeDelta(Vec2 s);
    // Sets the size of the rectangle with the current anchors (sizeDelta for fixed anchors).
    void SetSize(Vec2 size);
    // Stretches over the whole parent rectangle (anchors 0..1, no size delta, centred).
    void Stretch();

    // The rectangle in local coordinates (x, y of the bottom-left corner relative to the pivot).
    Rect rect() const;
    Vec2 size() const;
    // The rectangle's corners in world (canvas pixel) coordinates: bottom-left, top-left, top-right,
    // bottom-right.
    void GetWorldCorners(Vec2 out[4]) const;
    // The centre of the rectangle in world coordinates.
    Vec2 WorldCenter() const;
    // Whether a world (canvas pixel) point lies inside the rectangle.
    bool ContainsWorldPoint(Vec2 world) const;

    // Engine side: writes the local position from the anchors (called top-down by the canvas).
    void Apply();
    // Apply() for a rectangle that is not a root, given its parent's rectangle (the canvas walks
    // down with it); returns this rectangle.
    Rect ApplyWithin(const Rect& parent);
    // The rectangle of a root canvas covers the screen; the canvas places it.
    bool IsRoot() const;

protected:
    void OnAttach() override;

private:
    Rect ParentRect() const;
    Vec2 LocalFromAnchors(const Rect& parent) const;
    Vec2 SizeWithin(const Rect& parent) const;
    void WriteWithin(const Rect& parent);
    void Sync();   // takes moves of the transform into the anchored position
    void Write();  // writes the local position from the anchors
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 anchored_{};
    Vec2 sizeDelta_{100, 100};
    Vec2 written_{};  // local position last written, to notice moves of the transform
};

}  // namespace lh
