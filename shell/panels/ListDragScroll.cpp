/*
 * Turns pointer movement into a limited sideways position of the content row, worked out afresh in
 * each Update. A press records where the pointer and the row were, and later frames place the row
 * from that pair, so no rounding error builds up. OnEnable and a changed row width both ask for a
 * return to the row's left end.
 */
#include "shell/panels/ListDragScroll.h"

#include <algorithm>

#include "platform/base/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace lh {

void ListDragScroll::OnEnable() {
    _atStart = true;
    _dragging = false;
}

void ListDragScroll::Update() {
    RectTransform* rt = content.get();
    auto* own = gameObject()->GetComponent<RectTransform>();
    if (!rt || !own) return;
    // Example: a row of 3000 in a panel of 1920 gives 540 + 60 = 600, so x runs from -600 to 600.
    const float reach = std::max(0.0f, (rt->size().x - own->size().x) / 2 + kMargin);
    if (rt->size().x != _lastWidth) {
        _lastWidth = rt->size().x;
        _atStart = true;
    }
    if (_atStart && !_dragging) {
        // The row's left end a margin in from the panel's left edge.
        rt->SetAnchoredPosition({reach, rt->anchoredPosition().y});
        _atStart = false;
    }
    if (Input::GetMouseButtonDown(0)) {
        GameObject* pressed = EventSystem::pressedObject();
        _dragging = pressed && pressed->transform()->IsChildOf(transform());
        _pressX = Input::mousePosition().x;
        _startX = rt->anchoredPosition().x;
    }
    if (!Input::GetMouseButton(0)) _dragging = false;
    float x = rt->anchoredPosition().x;
    if (_dragging) {
        Canvas* canvas = Canvas::Of(gameObject());
        const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
        // The pointer moves in screen pixels and the row in canvas units: at a scale of 0.5, 100
        // pixels move the row by 200.
        x = _startX + (Input::mousePosition().x - _pressX) / scale;
    }
    x = rt->size().x <= own->size().x ? 0.0f : std::clamp(x, -reach, reach);
    if (x != rt->anchoredPosition().x) rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
}

}  // namespace lh
