/*
 * Turns an object's pointer and selection events into assignable delegates, each handed the object
 * itself; the pointer event data is dropped.
 */
#include "core/EventTriggerListener.h"

namespace lh {

// Reuses the listener already on the object, so repeated calls share one set of delegates and
// assigning one replaces the earlier callback. A null object gives null.
EventTriggerListener* EventTriggerListener::Get(GameObject* go) {
    if (!go) return nullptr;
    if (auto* l = go->GetComponent<EventTriggerListener>()) return l;
    return go->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::Fire(const VoidDelegate& fn) {
    if (!fn) return;
    VoidDelegate copy = fn;  // the callback may replace itself
    copy(gameObject());
}

void EventTriggerListener::OnPointerClick(const PointerEventData&) {
    Fire(onClick);
}
void EventTriggerListener::OnPointerDown(const PointerEventData&) {
    Fire(onDown);
}
void EventTriggerListener::OnPointerEnter(const PointerEventData&) {
    Fire(onEnter);
}
void EventTriggerListener::OnPointerExit(const PointerEventData&) {
    Fire(onExit);
}
void EventTriggerListener::OnPointerUp(const PointerEventData&) {
    Fire(onUp);
}
void EventTriggerListener::OnSelect() {
    Fire(onSelect);
}
void EventTriggerListener::OnUpdateSelected() {
    Fire(onUpdateSelect);
}

}  // namespace lh
