/*
 * Makes sure an attached graphic has a rectangle and by default takes that whole rectangle as its
 * hit area, whatever is drawn in it.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransform.h"

namespace lh {

void Graphic::OnAttach() {
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return gameObject()->GetComponent<RectTransform>();
}

bool Graphic::Raycast(Vec2 screenPoint) const {
    auto* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(screenPoint);
}

}  // namespace lh
