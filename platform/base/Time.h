#pragma once
// Frame time, fixed step, time scale and clocks. Set by the engine; read by everyone.
#include <chrono>
#include <cstdint>

namespace lh {

class Time {
public:
    static float deltaTime() { return delta_; }  // scaled; inside a fixed step: the fixed step
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static float fixedDeltaTime() { return fixedDelta_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s);
    static double time() { return time_; }  // scaled game time at the start of the frame
    static double unscaledTime() { return unscaledTime_; }
    static double realtimeSinceStartup() { return unscaledTime_; }
    static int64_t frameCount() { return frameCount_; }
    static bool inFixedStep() { return inFixed_; }

    // The device's date and time ("now" for dates and spacing by the clock on the wall). In the window it
    // is the system clock; in a headless run it is virtual: the system clock at the run's start plus the
    // unscaled game time at the start of the frame, so it moves with the run however fast that goes.
    using DeviceClock = std::chrono::system_clock;
    static DeviceClock::time_point DeviceNow();
    // Starts the device clock of a run: virtual (headless) or the system clock.
    static void StartDeviceClock(bool virtualClock);

private:
    friend class Engine;
    static inline float delta_ = 0;
    static inline float unscaledDelta_ = 0;
    static inline float fixedDelta_ = 0.02f;
    static inline float timeScale_ = 1;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline int64_t frameCount_ = 0;
    static inline bool inFixed_ = false;
    static inline bool virtualDevice_ = false;
    static inline DeviceClock::time_point deviceStart_{};
};

}  // namespace lh
