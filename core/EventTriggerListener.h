#pragma once
// Per-object pointer callbacks for a UI object: the listener forwards the engine's pointer and
// selection events to optional callbacks, each called with the listener's own scene object.
//   EventTriggerListener::Get(button)->onClick = [this](GameObject*) { ... };
#include <functional>

#include "platform/scene/Behaviour.h"

namespace lh {

class EventTriggerListener : public Behaviour {
public:
    using VoidDelegate = std::function<void(GameObject*)>;
    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;

    // The listener on the object, added when it has none.
    static EventTriggerListener* Get(GameObject* go);

    void OnPointerClick(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    // Selection events, for a UI layer that selects controls.
    void OnSelect();
    void OnUpdateSelected();

private:
    void Fire(const VoidDelegate& fn);
};

}  // namespace lh
