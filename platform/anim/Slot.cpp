/*
 * Resolves a slot's display index to a picture path, treating out-of-range indices as hidden.
 */
#include "platform/anim/Slot.h"

namespace lh {

const std::string& Slot::currentSprite() const {
    // Static, so the returned reference outlives the call.
    static const std::string kNone;
    if (displayIndex_ < 0 || displayIndex_ >= displayCount()) return kNone;
    return displays_[static_cast<size_t>(displayIndex_)];
}

}  // namespace lh
