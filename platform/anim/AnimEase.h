#pragma once
// Easing names of keyframe animation files: the tween engine's curves, written in lower camel case
// ("linear", "outQuad", "inOutBack", ...).
#include <string>

#include "platform/tween/Easing.h"

namespace lh {

class AnimEase {
public:
    // The curve of a name; false for an unknown name.
    static bool Parse(const std::string& name, Ease& out);
    static float Apply(Ease ease, float t) { return Easing::Evaluate(ease, t); }
};

}  // namespace lh
