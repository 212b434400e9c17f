/*
 * Draws a string with SDL_ttf and keeps the texture until the text settings or the device change.
 * Get compares the request with the last one, and on a difference releases the old texture before
 * making the next. The returned texture stays owned here, so callers must not destroy it or hold
 * it past such a change.
 */
#include "platform/render/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/base/MemoryStats.h"
#include "platform/render/Fonts.h"
#include "platform/render/RenderDevice.h"

namespace lh {

namespace {
// Counts attempts that reached the font renderer, even those that gave no surface.
int64_t g_renders = 0;
}

int64_t TextRaster::RenderCount() {
    return g_renders;
}

TextRaster::~TextRaster() {
    Release();
}

// The byte count needs the old size, so it comes before the reset: 200 x 40 takes off 32,000
// bytes. A texture of an earlier device is not destroyed here, since SDL destroys textures with
// their renderer.
void TextRaster::Release() {
    if (tex_) MemoryStats::Sub(MemKind::TextTextures, static_cast<int64_t>(w_) * h_ * 4);
    if (tex_ && RenderDevice::IsLive(generation_)) SDL_DestroyTexture(tex_);
    tex_ = nullptr;
    w_ = h_ = 0;
}

SDL_Texture* TextRaster::Get(const std::string& text, int pixelSize, int wrapWidth, HAlign align) {
    RenderDevice* dev = RenderDevice::Current();
    if (!dev) return nullptr;
    bool same = text == text_ && pixelSize == size_ && wrapWidth == wrap_ && align == align_;
    if (same && (failed_ || (tex_ && generation_ == dev->generation()))) return tex_;
    Release();
    text_ = text;
    size_ = pixelSize;
    wrap_ = wrapWidth;
    align_ = align;
    // Assumed failed until the end, so each early return is remembered and the same request then
    // gives null without another try.
    failed_ = true;
    if (text.empty()) return nullptr;
    TTF_Font* font = Fonts::Get(pixelSize);
    if (!font) return nullptr;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = nullptr;
    {
        MemoryScope glyphs(MemKind::FontCaches);  // what the font keeps of the glyphs it drew
        bool multiline = wrapWidth > 0 || text.find('\n') != std::string::npos;
        if (multiline) {
            TTF_SetFontWrappedAlign(font, align == HAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                          : align == HAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                    : TTF_WRAPPED_ALIGN_RIGHT);
            // With width 0 SDL_ttf breaks at newlines only; a negative width would turn into a
            // huge unsigned one, hence the clamp.
            s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                               static_cast<Uint32>(std::max(0, wrapWidth)));
        } else {
            s = TTF_RenderUTF8_Blended(font, text.c_str(), white);
        }
        if (s)
            glyphs.Exclude(static_cast<int64_t>(s->pitch) * s->h + static_cast<int64_t>(sizeof(SDL_Surface)));
    }
    ++g_renders;
    if (!s) return nullptr;
    tex_ = SDL_CreateTextureFromSurface(dev->renderer(), s);
    w_ = s->w;
    h_ = s->h;
    SDL_FreeSurface(s);
    if (!tex_) return nullptr;
    MemoryStats::Add(MemKind::TextTextures, static_cast<int64_t>(w_) * h_ * 4);
    SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
    generation_ = dev->generation();
    failed_ = false;
    return tex_;
}

}  // namespace lh
