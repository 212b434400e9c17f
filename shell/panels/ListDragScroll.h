#pragma once
// Lets a press that starts on this panel drag a wide row of content sideways, kept within the screen's
// reach (a row narrower than the panel stays centred).
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace lh {

class RectTransform;

class ListDragScroll : public Cloneable<ListDragScroll, Behaviour> {
public:
    static constexpr float kMargin = 60;

    Ref<RectTransform> content;

protected:
    void Update() override;

private:
    bool _dragging = false;
    float _pressX = 0;
    float _startX = 0;
};

}  // namespace lh
