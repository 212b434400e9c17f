#pragma once
// A push button: clicks (press and release over it) call its listeners while it is interactable.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace lh {

class Button : public Cloneable<Button, Selectable> {
public:
    UIEvent<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace lh
