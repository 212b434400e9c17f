/*
 * Finds the curve of an easing name by comparing it with Easing::Name of the values up to
 * Ease::InOutBounce.
 */
#include "platform/anim/AnimEase.h"

#include <cctype>

namespace lh {

bool AnimEase::Parse(const std::string& name, Ease& out) {
    if (name.empty()) return false;
    std::string wanted = name;
    // Only the first letter changes: "outQuad" is looked up as "OutQuad".
    wanted[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(wanted[0])));
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        if (wanted == Easing::Name(e)) {
            out = e;
            return true;
        }
    }
    return false;
}

}  // namespace lh
