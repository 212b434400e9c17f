#pragma once
// Loads, as its scene starts, the pictures its hidden panels will show: the words of every
// LocalisedImage below it (in the run's language, which is set by then) and, when asked, the icons of
// the more-games catalogue. Opening a panel then reads no file.
#include "platform/scene/Behaviour.h"

namespace lh {

class PanelWarmUp : public Cloneable<PanelWarmUp, Behaviour> {
public:
    bool catalogueIcons = false;

protected:
    void Start() override;
};

}  // namespace lh
