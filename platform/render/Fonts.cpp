/*
 * Hands out text fonts from one shared state, opening the current file at the first request for a
 * size and reusing that font afterwards. A failure is remembered, so later requests for sizes not
 * yet open return null without another warning until the state is cleared.
 */
#include "platform/render/Fonts.h"

#include <SDL_ttf.h>

#include <map>

#include "platform/base/Log.h"
#include "platform/base/MemoryStats.h"

namespace lh {

namespace {
struct FontState {
    std::string file = Fonts::kDefaultFile;
    std::map<int, TTF_Font*> open;
    bool warned = false;
    bool ttfStarted = false;
};
FontState& S() {
    static FontState s;
    return s;
}
}  // namespace

TTF_Font* Fonts::Get(int pixelSize) {
    auto& s = S();
    // Clamped before the lookup, so 600 and 700 share the entry for 512, and 0 becomes 1.
    pixelSize = std::max(1, std::min(pixelSize, 512));
    if (auto it = s.open.find(pixelSize); it != s.open.end()) return it->second;
    if (s.warned) return nullptr;
    if (!s.ttfStarted) {
        if (TTF_Init() != 0) {
            Log::Warning(std::string("text cannot be drawn: ") + TTF_GetError());
            s.warned = true;
            return nullptr;
        }
        s.ttfStarted = true;
    }
    TTF_Font* f = nullptr;
    {
        MemoryScope face(MemKind::FontCaches);
        f = TTF_OpenFont(s.file.c_str(), pixelSize);
    }
    if (!f) {
        Log::Warning("cannot open the font " + s.file + "; texts are not drawn");
        s.warned = true;
        return nullptr;
    }
    s.open[pixelSize] = f;
    return f;
}

void Fonts::SetFile(const std::string& file) {
    // Clearing also drops the failure mark, so the new file gets its own attempt; font pointers
    // handed out earlier become invalid.
    Clear();
    S().file = file;
}

const std::string& Fonts::File() {
    return S().file;
}

void Fonts::Clear() {
    auto& s = S();
    for (auto& [size, f] : s.open) TTF_CloseFont(f);
    s.open.clear();
    s.warned = false;
    MemoryStats::Sub(MemKind::FontCaches, MemoryStats::Bytes(MemKind::FontCaches));
}

}  // namespace lh
