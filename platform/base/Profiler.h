#pragma once
// Frame cost by system, for --profile. Each system's code opens a ProfileScope; scopes nest, and time
// is counted to the innermost open scope only, so the systems of a frame add up to the frame's cost
// (the behaviours' own code is what is left of the engine's frame once the systems inside it are
// taken out). Off unless enabled: a closed profiler costs one test of a flag per scope.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lh {

enum class ProfSystem : int {
    Input,      // window events, script input, pointer routing, the network poll
    Scripts,    // behaviours' hooks, routines and delayed calls
    Physics,    // the physics steps and their contact callbacks
    Animation,  // tweens, armatures, clip animations, particles
    UiLayout,   // canvas and rectangle layout
    Drawing,    // building and drawing the frame
    Audio,      // starting, stopping and adjusting sounds
    Count
};

class Profiler {
public:
    static constexpr int kSystems = static_cast<int>(ProfSystem::Count);
    using FrameCost = std::array<double, kSystems>;  // milliseconds per system

    static void Enable(bool on);
    static bool Enabled() { return enabled_; }
    // Forgets every recorded frame.
    static void Reset();
    // A frame's account opens and closes around everything the runner does in that frame.
    static void BeginFrame();
    static void EndFrame();
    static void Push(ProfSystem s);
    static void Pop();
    static const std::vector<FrameCost>& Frames();
    static const char* Name(ProfSystem s);
    // A table: one row a system (and the whole frame), with its median and 99th percentile in ms.
    static std::string Report();

private:
    static inline bool enabled_ = false;
};

class ProfileScope {
public:
    explicit ProfileScope(ProfSystem s) : on_(Profiler::Enabled()) {
        if (on_) Profiler::Push(s);
    }
    ~ProfileScope() {
        if (on_) Profiler::Pop();
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    bool on_;
};

}  // namespace lh
