/*
 * Turns a pointer click into onClick calls, but only while interactable.
 */
#include "platform/ui/Button.h"

namespace lh {

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace lh
