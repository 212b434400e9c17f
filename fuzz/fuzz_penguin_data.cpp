// Fuzz target: the penguin game's two readers of outside text. The first byte picks one: 'P' the
// progress file reader (always fifteen records with ratings 1 to 3, written back as a whole file), any
// other the layout reader (a layout within the play field with known shape kinds, or an error naming
// the file and line). A crash, an exception or a broken promise is a fault.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "games/penguin/PFJsonConfig.h"
#include "games/penguin/PFLevelData.h"
#include "games/penguin/PFOnClickCtrl.h"
#include "platform/base/Log.h"

namespace {

void Progress(const std::string& text) {
    const lh::PFJson json = lh::PFJsonConfig::FromText(text);
    if (json.PFDatas.size() != 15) std::abort();
    for (size_t i = 0; i < json.PFDatas.size(); ++i) {
        const lh::PFData& d = json.PFDatas[i];
        if (d.Level != static_cast<int>(i) || d.Star < 1 || d.Star > 3) std::abort();
    }
    // What is written back reads again as the same whole file.
    const std::string again = lh::PFJsonConfig::ToText(json);
    bool cleanAgain = false;
    const lh::PFJson back = lh::PFJsonConfig::FromText(again, &cleanAgain);
    if (!cleanAgain) std::abort();
    for (size_t i = 0; i < 15; ++i)
        if (back.PFDatas[i].Star != json.PFDatas[i].Star) std::abort();
}

void Layout(const std::string& text) {
    std::string error;
    auto d = lh::PFLevelData::Parse(text, "Level.json", &error);
    if (!d) {
        if (error.rfind("Level.json:", 0) != 0) std::abort();
        return;
    }
    for (const std::string& s : d->shapes)
        if (lh::PFOnClickCtrl::KindIndex(s) < 0) std::abort();
    if (!d->solution.empty() && d->solution.size() != d->shapes.size()) std::abort();
    if (d->acidRainTime < 0 || d->acidRainTime > 60) std::abort();
    for (const auto& b : d->platforms)
        if (!(b.size.x > 0 && b.size.y > 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        lh::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] == 'P')
        Progress(text);
    else
        Layout(text);
    return 0;
}
