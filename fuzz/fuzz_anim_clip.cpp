// Fuzz target: the keyframe clip reader (.anim.json) takes any text without crashing; a clip it
// accepts has a finite, non-negative length and keys that sample to finite values over all of it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/anim/AnimClip.h"
#include "platform/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (lh::Log::SetStderrEnabled(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto clip = lh::AnimClip::Parse(text, "fuzz.anim.json", error);
    if (!clip) {
        if (error.rfind("fuzz.anim.json:", 0) != 0) std::abort();
        return 0;
    }
    if (!std::isfinite(clip->duration) || clip->duration < 0) std::abort();
    for (const auto& track : clip->tracks) {
        for (int i = -1; i <= 9; ++i) {
            float t = clip->duration * static_cast<float>(i) / 8.0f;
            if (auto p = track.keys.Pos(t); p && !(std::isfinite(p->x) && std::isfinite(p->y))) std::abort();
            if (auto r = track.keys.Rot(t); r && !std::isfinite(*r)) std::abort();
            if (auto s = track.keys.Scale(t); s && !(std::isfinite(s->x) && std::isfinite(s->y)))
                std::abort();
            if (auto a = track.keys.Alpha(t); a && !std::isfinite(*a)) std::abort();
        }
    }
    return 0;
}
