#pragma once
// An on/off switch: a click flips it; a graphic (the check mark) shows while it is on; listeners
// hear every change of the value.
#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace lh {

class Graphic;

class Toggle : public Cloneable<Toggle, Selectable> {
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* g);

    void OnEnable() override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    void ShowGraphic();
    bool isOn_ = true;
    Ref<Graphic> graphic_;
};

}  // namespace lh
