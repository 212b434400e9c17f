#pragma once
// Frame time, fixed step, time scale and clocks. Set by the engine; read by everyone.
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
};

}  // namespace lh
