#pragma once
#include "platform/physics/Collider2D.h"

namespace lh {

// An axis-aligned box in the object's local space (1 x 1 by default).
class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);
    ColliderShape LocalShape() const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace lh
