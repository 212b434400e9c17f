#pragma once
// Marks what a child has just earned (a story's reward comic, say): the desktop host's advert card never
// stands over it. An object with a rectangle on a canvas keeps that rectangle clear; any other object
// keeps the whole screen clear while it is active, so the card waits until it is gone.
#include "platform/scene/Behaviour.h"

namespace lh {

class AdvertFreeArea : public Cloneable<AdvertFreeArea, Behaviour> {};

}  // namespace lh
