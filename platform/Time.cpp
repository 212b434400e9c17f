#include "platform/Time.h"

#include "platform/Trace.h"

namespace lh {

// Negative scales become 0.
void Time::SetTimeScale(float s) {
    if (s < 0) s = 0;
    if (s == timeScale_) return;
    timeScale_ = s;
    Trace::Emit("timescale", {{"value", s}});
}

}  // namespace lh
