/*
 * Changes the time scale, tracing real changes, and gives the device time from the system clock
 * or, when virtual, from the start moment plus unscaled time.
 */
#include "platform/base/Time.h"

#include "platform/base/Trace.h"

namespace lh {

void Time::SetTimeScale(float s) {
    // Limited before the comparison, so a negative value on a stopped scale emits nothing.
    if (s < 0) s = 0;
    if (s == timeScale_) return;
    timeScale_ = s;
    Trace::Emit("timescale", {{"value", s}});
}

Time::DeviceClock::time_point Time::DeviceNow() {
    if (!virtualDevice_) return DeviceClock::now();
    return deviceStart_ +
           std::chrono::duration_cast<DeviceClock::duration>(std::chrono::duration<double>(unscaledTime_));
}

void Time::StartDeviceClock(bool virtualClock) {
    virtualDevice_ = virtualClock;
    deviceStart_ = DeviceClock::now();
}

}  // namespace lh
