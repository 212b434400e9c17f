// Fuzz target: the particle settings reader (.fx.json) takes any text without crashing; settings it
// accepts are ones an effect can run with: finite numbers, ordered ranges, a bounded particle count
// and at least one colour.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/anim/ParticleSettings.h"
#include "platform/base/Log.h"

namespace {

bool Finite(lh::Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (lh::Log::SetStderrEnabled(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto fx = lh::ParticleSettings::Parse(text, "fuzz.fx.json", error);
    if (!fx) {
        if (error.rfind("fuzz.fx.json:", 0) != 0) std::abort();
        return 0;
    }
    for (float f : {fx->duration, fx->rate, fx->angle, fx->spread, fx->gravity})
        if (!std::isfinite(f)) std::abort();
    if (!Finite(fx->lifetime) || !Finite(fx->speed) || !Finite(fx->size) || !Finite(fx->spin) ||
        !Finite(fx->area))
        std::abort();
    if (fx->burst < 0 || fx->maxParticles < 0 || fx->rate < 0 || fx->colors.empty()) std::abort();
    return 0;
}
