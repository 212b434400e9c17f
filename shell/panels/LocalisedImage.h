#pragma once
// A picture with words: when it wakes it takes the picture of its object's name from the run's
// language folder, at its native size. Panels are built before the first language is set, so their
// pictures are chosen when they wake, not when they are built.
#include "platform/scene/Behaviour.h"

namespace lh {

class LocalisedImage : public Cloneable<LocalisedImage, Behaviour> {
public:
    void Apply();

protected:
    void Awake() override { Apply(); }
};

}  // namespace lh
