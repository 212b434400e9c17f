#pragma once
// Lets a press that starts on this panel drag a wide row of content sideways, kept within the screen's
// reach (a row narrower than the panel stays centred). A wide row opens at its start: each time the
// panel is shown, and whenever the row's width changes (rows added), its left end is in view.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class RectTransform;

class ListDragScroll : public Cloneable<ListDragScroll, Behaviour> {
public:
    static constexpr float kMargin = 60;

    Ref<RectTransform> content;

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool _dragging = false;
    float _pressX = 0;
    float _startX = 0;
    bool _atStart = true;   // show the row's left end at the next update
    float _lastWidth = -1;  // the row's width at the last update
};

}  // namespace lh
