#pragma once
// Marks a screen as a quiet moment for the timed pop-ups: "LoadMoreOfUs_Open" while it is enabled,
// "LoadMoreOfUs_Close" when it is disabled.
#include "platform/scene/Behaviour.h"

namespace lh {

class UINotifier : public Cloneable<UINotifier, Behaviour> {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace lh
