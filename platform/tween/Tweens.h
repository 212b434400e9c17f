#pragma once
// The running tweens of the current engine: stepped in the engine's tween phase (the hook is installed
// when the first tween of an engine is made), killed by target.
#include <cstddef>

#include "platform/tween/Tween.h"

namespace lh {

class Tweens {
public:
    // Kills every live tween of a target: the transform or component it was made for, or the key given
    // to SetTarget. complete: each jumps to its end and calls OnComplete first. Returns how many.
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    // Live tweens (made and not yet completed or killed).
    static int ActiveCount();
    static bool IsTweening(const void* target);

private:
    friend class Tween;
    static void Add(const TweenPtr& t);
    static void Pass();
    // Drops the dead tweens from the running array, from index `from` on; each takes its state back.
    static void Compact(size_t from);
    // Kills every running tween: the engine they ran in has ended.
    static void Drop();
    struct HookGuard;
    static TweenState& At(int slot);
};

}  // namespace lh
