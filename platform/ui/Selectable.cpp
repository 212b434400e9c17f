/*
 * Records pointer and enabled state in flags and shows them as a tint on the target graphic. Each
 * change ends in ApplyTint, where disabled beats pressed and pressed beats hovered.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/Graphic.h"

namespace lh {

Graphic* Selectable::targetGraphic() const {
    if (targetSet_) return target_.get();
    return gameObject()->GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic would otherwise keep the tint of the last state.
    if (Graphic* old = targetGraphic(); old && old != g) old->SetTint(Color::white());
    target_ = g;
    // Makes null a real choice: no graphic is tinted, instead of falling back to the one on this
    // object.
    targetSet_ = true;
    ApplyTint();
}

void Selectable::SetInteractable(bool i) {
    interactable_ = i;
    // Otherwise the control would look pressed again once it became interactable.
    if (!i) pressed_ = false;
    ApplyTint();
}

void Selectable::SetTints(const Tints& t) {
    tints_ = t;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    if (!interactable_)
        g->SetTint(tints_.disabled);
    else if (pressed_)
        g->SetTint(tints_.pressed);
    else if (hovered_)
        g->SetTint(tints_.highlighted);
    else
        g->SetTint(tints_.normal);
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    // Starts the next enable without a press or hover left over from before.
    pressed_ = hovered_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
    ApplyTint();
}

}  // namespace lh
