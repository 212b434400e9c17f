#pragma once
// Something the renderer draws. Mix it into a Component (or Behaviour):
//   class Confetti : public Behaviour, public Drawable { void Draw(DrawContext& dc) override; };
// It is drawn while its object is active in the hierarchy and IsDrawEnabled() holds.
namespace lh {

class DrawContext;

class Drawable {
public:
    virtual ~Drawable() = default;
    // World drawables are drawn in ascending sorting order (ties: hierarchy order). Under a canvas
    // only the hierarchy order counts.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Besides the object being active (e.g. a renderer's enabled flag).
    virtual bool IsDrawEnabled() const { return true; }
    virtual void Draw(DrawContext& dc) = 0;

private:
    int sortingOrder_ = 0;
};

}  // namespace lh
