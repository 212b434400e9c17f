#pragma once
// Base of UI controls: an interactable flag and colour tints of a target graphic for the normal,
// hovered, pressed and disabled states. A control that is not interactable ignores presses and looks
// dimmed.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Graphic;

class Selectable : public Behaviour {
public:
    struct Tints {
        Color normal{1, 1, 1, 1};
        Color highlighted{0.95f, 0.95f, 0.95f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.6f, 0.6f, 0.6f, 0.5f};
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool i);
    // The graphic that shows the state (default: the graphic on this object).
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    const Tints& tints() const { return tints_; }
    void SetTints(const Tints& t);
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

protected:
    void ApplyTint();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    Tints tints_;
    Ref<Graphic> target_;
    bool targetSet_ = false;
};

}  // namespace lh
