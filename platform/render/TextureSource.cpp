#include "platform/render/TextureSource.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/MemoryStats.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Worker.h"

namespace lh {

namespace {
std::atomic<int64_t> g_rasterCount{0};  // pictures may be rasterised off the game thread
int g_pending = 0;                      // pictures with pixels being made on a worker
bool g_foreignFrees = false;            // pixels made on another thread were freed
uint64_t g_useCounter = 0;
int64_t g_budget = TextureSource::kDefaultBudget;
int g_textureCount = 0;

int64_t TextureBytesOf(int w, int h) {
    return static_cast<int64_t>(w) * h * 4;
}

}  // namespace

std::vector<TextureSource*>& TextureSource::Live() {
    static std::vector<TextureSource*> live;
    return live;
}

SDL_Surface* TextureSource::DecodePng(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Read as PNG only: guessing the format from the content would also draw an SVG in disguise at
    // whatever size it claims.
    SDL_Surface* s = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    return s;
}

TextureSource::~TextureSource() {
    if (pending_.valid()) {
        if (SDL_Surface* left = pending_.get()) SDL_FreeSurface(left);
        --g_pending;
    }
    for (auto& e : entries_) Drop(e);
    MemoryStats::Sub(MemKind::PictureFiles, static_cast<int64_t>(bytes_.size()));
    std::erase(Live(), this);
}

void TextureSource::Drop(Entry& e) {
    if (!e.tex) return;
    // A texture of a device that is gone went with it; it is only no longer counted.
    if (RenderDevice::IsLive(e.generation)) SDL_DestroyTexture(e.tex);
    e.tex = nullptr;
    MemoryStats::Sub(MemKind::PictureTextures, TextureBytesOf(e.w, e.h));
    --g_textureCount;
}

int64_t TextureSource::TextureBytes() {
    return MemoryStats::Bytes(MemKind::PictureTextures);
}

int TextureSource::TextureCount() {
    return g_textureCount;
}

void TextureSource::SetTextureBudget(int64_t bytes) {
    g_budget = std::max<int64_t>(0, bytes);
}

int64_t TextureSource::TextureBudget() {
    return g_budget;
}

int64_t TextureSource::ReleaseNotDrawnSince(uint64_t frame) {
    int64_t freed = 0;
    for (TextureSource* src : Live()) {
        auto& es = src->entries_;
        for (auto& e : es)
            if (e.tex && (e.lastFrame < frame || !RenderDevice::IsLive(e.generation))) {
                freed += TextureBytesOf(e.w, e.h);
                src->Drop(e);
            }
        std::erase_if(es, [](const Entry& e) { return !e.tex; });
    }
    return freed;
}

void TextureSource::MakeRoom(int64_t incoming, uint64_t currentFrame) {
    while (TextureBytes() + incoming > g_budget) {
        TextureSource* owner = nullptr;
        Entry* oldest = nullptr;
        for (TextureSource* src : Live())
            for (auto& e : src->entries_)
                if (e.tex && e.lastFrame + 1 < currentFrame && (!oldest || e.lastUse < oldest->lastUse)) {
                    oldest = &e;
                    owner = src;
                }
        if (!oldest) return;  // everything there is was drawn in this frame or the last
        owner->Drop(*oldest);
        std::erase_if(owner->entries_, [](const Entry& e) { return !e.tex; });
    }
}

void TextureSource::ExactSize(float scaleX, float scaleY, int& w, int& h) const {
    if (!(scaleX > 0) || !std::isfinite(scaleX)) scaleX = 1;
    if (!(scaleY > 0) || !std::isfinite(scaleY)) scaleY = 1;
    double rw = static_cast<double>(w_) * scaleX, rh = static_cast<double>(h_) * scaleY;
    // A picture too large for the largest texture (a huge drawing, or one drawn huge) is made at the
    // largest texture that fits, keeping its shape, rather than allocating without bound.
    const double fit = std::min(1.0, kMaxTextureSide / std::max(rw, rh));
    w = std::clamp(static_cast<int>(std::lround(rw * fit)), 1, kMaxTextureSide);
    h = std::clamp(static_cast<int>(std::lround(rh * fit)), 1, kMaxTextureSide);
}

int TextureSource::PendingCount() {
    return g_pending;
}

bool TextureSource::TakeForeignFrees() {
    const bool was = g_foreignFrees;
    g_foreignFrees = false;
    return was;
}

int64_t TextureSource::RasterCount() {
    return g_rasterCount;
}

TextureSource::Entry* TextureSource::Find(int w, int h, uint64_t generation) {
    for (auto& e : entries_)
        if (e.w == w && e.h == h && e.generation == generation && e.tex) return &e;
    return nullptr;
}

bool TextureSource::Steady(int w, int h, uint64_t frame) {
    // Sizes not asked for in this frame or the last are forgotten: their run of frames is broken.
    std::erase_if(asked_, [&](const Asked& a) { return a.last + 1 < frame; });
    for (auto& a : asked_)
        if (a.w == w && a.h == h) {
            a.last = frame;
            return frame - a.since + 1 >= kSteadyFrames;
        }
    if (asked_.size() >= 8) asked_.erase(asked_.begin());
    asked_.push_back({w, h, frame, frame});
    return kSteadyFrames <= 1;
}

SDL_Surface* TextureSource::MakeSurface(int w, int h) const {
    SDL_Surface* surf = nullptr;
    if (vector_) {
        // Rasterised at one scale for both sides (the reader keeps the shape), then stretched once when
        // the picture is drawn stretched.
        const double k = std::max(static_cast<double>(w) / w_, static_cast<double>(h) / h_);
        const int rw = std::clamp(static_cast<int>(std::lround(w_ * k)), 1, kMaxTextureSide);
        const int rh = std::clamp(static_cast<int>(std::lround(h_ * k)), 1, kMaxTextureSide);
        SDL_RWops* src = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
        surf = src ? IMG_LoadSizedSVG_RW(src, rw, rh) : nullptr;
        if (src) SDL_RWclose(src);
        ++g_rasterCount;
    } else {
        surf = DecodePng(bytes_);
    }
    if (!surf) return nullptr;
    // Every texture is 32-bit ARGB at exactly the size asked for: what the software renderer copies
    // without converting, and a format whose alpha can be read directly.
    if (surf->format->format != SDL_PIXELFORMAT_ARGB8888 || surf->w != w || surf->h != h) {
        SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        bool ok = false;
        if (sized && surf->w >= w && surf->h >= h && surf->w <= w + 1 && surf->h <= h + 1) {
            // The reader rounds its size up: the extra row or column lies outside the picture.
            SDL_Rect part{0, 0, w, h};
            SDL_SetSurfaceBlendMode(surf, SDL_BLENDMODE_NONE);
            ok = SDL_BlitSurface(surf, &part, sized, nullptr) == 0;
        } else if (sized) {
            // A PNG drawn at another size than its own, or a picture drawn stretched: scaled once,
            // smoothly, as the renderer would have scaled it at every copy.
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
            ok = argb && SDL_SoftStretchLinear(argb, nullptr, sized, nullptr) == 0;
            if (argb) SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(surf);
        if (!ok) {
            if (sized) SDL_FreeSurface(sized);
            return nullptr;
        }
        surf = sized;
    }
    return surf;
}

TextureSource::Entry* TextureSource::Make(int w, int h, uint64_t gen, uint64_t frame) {
    return Adopt(MakeSurface(w, h), gen, frame);
}

TextureSource::Entry* TextureSource::Adopt(SDL_Surface* surf, uint64_t gen, uint64_t frame) {
    if (!surf) return nullptr;
    RenderDevice* dev = RenderDevice::Current();
    if (!dev) {
        SDL_FreeSurface(surf);
        return nullptr;
    }
    bool opaque = true;
    for (int y = 0; y < surf->h && opaque; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surf->pixels) +
                                                            static_cast<ptrdiff_t>(y) * surf->pitch);
        for (int x = 0; x < surf->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    const int tw = surf->w, th = surf->h;
    if (entries_.size() >= kMaxSizes) {
        auto lru = std::min_element(entries_.begin(), entries_.end(),
                                    [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        Drop(*lru);
        entries_.erase(lru);
    }
    MakeRoom(TextureBytesOf(tw, th), frame);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(dev->renderer(), surf);
    SDL_FreeSurface(surf);  // the texture has the pixels; no copy is kept
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    MemoryStats::Add(MemKind::PictureTextures, TextureBytesOf(tw, th));
    ++g_textureCount;
    entries_.push_back({gen, tex, tw, th, opaque, ++g_useCounter, frame});
    return &entries_.back();
}

bool TextureSource::Has(int w, int h) {
    RenderDevice* dev = RenderDevice::Current();
    return dev && Find(w, h, dev->generation());
}

bool TextureSource::HasAny() {
    RenderDevice* dev = RenderDevice::Current();
    if (!dev) return false;
    for (const auto& e : entries_)
        if (e.tex && e.generation == dev->generation()) return true;
    return false;
}

bool TextureSource::Prepare(SDL_Surface* surf, uint64_t keepUntil) {
    RenderDevice* dev = RenderDevice::Current();
    if (!surf) return false;
    if (!dev || Find(surf->w, surf->h, dev->generation())) {
        SDL_FreeSurface(surf);
        return false;
    }
    Entry* e = Adopt(surf, dev->generation(), dev->frameCounter());
    g_foreignFrees = true;
    if (e) e->lastFrame = std::max(e->lastFrame, keepUntil);
    return e != nullptr;
}

SDL_Texture* TextureSource::Acquire(float scaleX, float scaleY, int& texW, int& texH, bool* opaque) {
    RenderDevice* dev = RenderDevice::Current();
    if (!dev) return nullptr;
    const uint64_t gen = dev->generation();
    const uint64_t frame = dev->frameCounter();
    // Forget textures of devices that are gone.
    if (std::any_of(entries_.begin(), entries_.end(),
                    [](const Entry& e) { return !RenderDevice::IsLive(e.generation); })) {
        for (auto& e : entries_)
            if (!RenderDevice::IsLive(e.generation)) Drop(e);
        std::erase_if(entries_, [](const Entry& e) { return !e.tex; });
    }
    // Pixels made on a worker for this picture are taken as soon as they are there.
    if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        Adopt(pending_.get(), gen, frame);
        --g_pending;
        g_foreignFrees = true;
    }
    const float scale = std::max(scaleX, scaleY);
    int w = 0, h = 0;
    ExactSize(scaleX, scaleY, w, h);
    Entry* e = Find(w, h, gen);
    if (!e && !entries_.empty()) {
        // A new size of a picture that has a texture already: it is drawn from the nearest texture
        // there is while the size it wants is made on a worker, so no frame waits for a rasteriser.
        // While the size keeps changing (an animation) that is the smallest texture at least as large
        // (not over twice as large, which would shimmer scaled down), else one a quantised step
        // (2^(1/4)) larger; once the size has held for a few frames, the exact size.
        int ww = w, wh = h;
        if (!Steady(w, h, frame)) {
            for (auto& k : entries_)
                if (k.w >= w && k.h >= h && k.w <= 2 * w + 1 && k.h <= 2 * h + 1 && (!e || k.w < e->w))
                    e = &k;
            const float step = std::exp2(std::ceil(std::log2(std::max(scale, 1e-6f)) * 4.0f - 1e-3f) / 4.0f);
            ExactSize(step, ww, wh);
            if (!e) e = Find(ww, wh, gen);
        }
        if (!e) {
            if (!pending_.valid()) {
                ++g_pending;
                pending_ = RunBeside([this, ww, wh] { return MakeSurface(ww, wh); });
            }
            for (auto& k : entries_)
                if (!e || (e->w < w ? k.w > e->w : k.w >= w && k.w < e->w)) e = &k;
        }
    }
    if (!e) e = Make(w, h, gen, frame);
    if (!e) return nullptr;
    e->lastUse = ++g_useCounter;
    e->lastFrame = frame;
    texW = e->w;
    texH = e->h;
    if (opaque) *opaque = e->opaque;
    return e->tex;
}

}  // namespace lh
