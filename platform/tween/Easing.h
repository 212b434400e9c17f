#pragma once
// Easing curves: the standard published equations, t in [0, 1] -> eased progress (0 at 0, 1 at 1;
// back and elastic curves overshoot in between).
#include <cstdint>

namespace lh {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    // Overshoot of the back curves; the in-out curve multiplies it by kBackInOutFactor.
    static constexpr float kBackOvershoot = 1.70158f;
    static constexpr float kBackInOutFactor = 1.525f;

    static float Evaluate(Ease ease, float t);
    static const char* Name(Ease ease);
};

}  // namespace lh
