/*
 * Splits each frame's time among systems by keeping a stack of open scopes and one moment, the
 * last change to that stack. Push and Pop first charge the time since that moment to the system on
 * top, then change the stack. BeginFrame must come before the scopes and EndFrame after them;
 * EndFrame stores the frame's costs, and Report later sorts them into percentiles. Time that
 * passes with an empty stack is charged to no system.
 */
#include "platform/base/Profiler.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace lh {

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kMaxDepth = 32;

struct State {
    std::vector<Profiler::FrameCost> frames;
    Profiler::FrameCost current{};
    std::array<int, kMaxDepth> stack{};
    int depth = 0;
    int overflow = 0;  // scopes opened beyond kMaxDepth: counted to the deepest system held
    Clock::time_point since{};
};

State& S() {
    static State s;
    return s;
}

// Counts the time since the last change to the system on top of the stack.
void Charge(State& s, Clock::time_point now) {
    // If Scripts opens at 0 ms, Physics opens inside it at 2 and closes at 5, and Scripts closes
    // at 6, Physics gets 3 and Scripts 2 + 1 = 3.
    if (s.depth > 0) {
        s.current[static_cast<size_t>(s.stack[static_cast<size_t>(s.depth - 1)])] +=
            std::chrono::duration<double, std::milli>(now - s.since).count();
    }
    // Moved even when the stack is empty, so an idle gap is not charged to the next system opened.
    s.since = now;
}

// Nearest-rank percentile of sorted values.
double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    // Ranks count from 1: of ten values, p = 50 gives rank 5, index 4, and p = 99 gives rank 10,
    // index 9. The lower limit keeps rank 0 from wrapping round at the subtraction.
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}
}  // namespace

void Profiler::Enable(bool on) {
    enabled_ = on;
    // Switching off also drops the recorded frames, so take the Report first.
    Reset();
}

void Profiler::Reset() {
    State& s = S();
    s.frames.clear();
    s.current = {};
    s.depth = 0;
    s.overflow = 0;
}

void Profiler::BeginFrame() {
    State& s = S();
    // EndFrame leaves current filled, so without this the next frame would start with the last
    // one's costs.
    s.current = {};
    s.depth = 0;
    s.overflow = 0;
    s.since = Clock::now();
}

void Profiler::EndFrame() {
    State& s = S();
    Charge(s, Clock::now());
    s.depth = 0;
    s.frames.push_back(s.current);
}

void Profiler::Push(ProfSystem sys) {
    State& s = S();
    if (s.depth >= kMaxDepth) {
        // The stack is left as it is, so the time goes on counting to the 32nd scope.
        ++s.overflow;
        return;
    }
    Charge(s, Clock::now());
    s.stack[static_cast<size_t>(s.depth++)] = static_cast<int>(sys);
}

void Profiler::Pop() {
    State& s = S();
    // The scopes beyond the limit were opened last and close first, so they are used up before the
    // stack is touched.
    if (s.overflow > 0) {
        --s.overflow;
        return;
    }
    // A scope still open when the stack was cleared closes here without effect.
    if (s.depth == 0) return;
    Charge(s, Clock::now());
    --s.depth;
}

const std::vector<Profiler::FrameCost>& Profiler::Frames() {
    return S().frames;
}

const char* Profiler::Name(ProfSystem s) {
    switch (s) {
        case ProfSystem::Input:
            return "input";
        case ProfSystem::Scripts:
            return "scripts and routines";
        case ProfSystem::Physics:
            return "physics";
        case ProfSystem::Animation:
            return "tweens and animation";
        case ProfSystem::UiLayout:
            return "UI layout";
        case ProfSystem::Drawing:
            return "drawing";
        case ProfSystem::Audio:
            return "audio";
        case ProfSystem::Count:
            break;
    }
    return "?";
}

std::string Profiler::Report() {
    const auto& frames = S().frames;
    std::string out;
    char line[128];
    std::snprintf(line, sizeof line, "frame cost by system over %zu frames (ms)\n", frames.size());
    out += line;
    std::snprintf(line, sizeof line, "%-22s %10s %10s\n", "system", "median", "p99");
    out += line;
    // Takes its own copy, so sorting does not disturb the order of the frames.
    auto row = [&](const char* name, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        std::snprintf(line, sizeof line, "%-22s %10.4f %10.4f\n", name, Percentile(v, 50), Percentile(v, 99));
        out += line;
    };
    // Summed frame by frame, because percentiles do not add up: costs of {1, 9} and {9, 1} have
    // medians of 1 each, yet both frames cost 10.
    std::vector<double> totals(frames.size(), 0.0);
    for (int i = 0; i < kSystems; ++i) {
        std::vector<double> v;
        v.reserve(frames.size());
        for (size_t f = 0; f < frames.size(); ++f) {
            v.push_back(frames[f][static_cast<size_t>(i)]);
            totals[f] += frames[f][static_cast<size_t>(i)];
        }
        row(Name(static_cast<ProfSystem>(i)), std::move(v));
    }
    row("whole frame", std::move(totals));
    return out;
}

}  // namespace lh
