// Fuzz target: the armature reader (.arm.json) takes any text without crashing; a file it accepts has
// parents before their children, a draw order over every part once, tracks of existing parts, and
// keys that sample to finite values over the whole animation.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/anim/ArmatureData.h"
#include "platform/base/Log.h"

namespace {

void CheckTrack(const lh::KeyTrack& keys, float duration) {
    for (int i = 0; i <= 8; ++i) {
        float t = duration * static_cast<float>(i) / 8.0f;
        if (auto p = keys.Pos(t); p && !(std::isfinite(p->x) && std::isfinite(p->y))) std::abort();
        if (auto r = keys.Rot(t); r && !std::isfinite(*r)) std::abort();
        if (auto s = keys.Scale(t); s && !(std::isfinite(s->x) && std::isfinite(s->y))) std::abort();
        if (auto a = keys.Alpha(t); a && !std::isfinite(*a)) std::abort();
        int d = keys.DisplayKeyAt(t);
        if (d < -1 || d >= static_cast<int>(keys.display.size())) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (lh::Log::SetStderrEnabled(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto arm = lh::ArmatureData::Parse(text, "fuzz.arm.json", error);
    if (!arm) {
        if (error.rfind("fuzz.arm.json:", 0) != 0) std::abort();
        return 0;
    }
    const int n = static_cast<int>(arm->parts.size());
    for (int i = 0; i < n; ++i) {
        const lh::ArmaturePart& p = arm->parts[static_cast<size_t>(i)];
        if (p.parent < -1 || p.parent >= i) std::abort();
        if (arm->FindPart(p.name) < 0) std::abort();
    }
    std::vector<int> seen(static_cast<size_t>(n), 0);
    if (arm->drawOrder.size() != static_cast<size_t>(n)) std::abort();
    for (int i : arm->drawOrder) {
        if (i < 0 || i >= n || seen[static_cast<size_t>(i)]++) std::abort();
    }
    for (const lh::ArmatureAnimation& a : arm->animations) {
        if (!std::isfinite(a.duration) || a.duration < 0 || a.playTimes < 0) std::abort();
        if (arm->FindAnimation(a.name) == nullptr) std::abort();
        for (const auto& t : a.tracks) {
            if (t.part < 0 || t.part >= n) std::abort();
            CheckTrack(t.keys, a.duration);
        }
    }
    return 0;
}
