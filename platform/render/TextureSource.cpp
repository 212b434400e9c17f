#include "platform/render/TextureSource.h"

#include <SDL.h>
#include <SDL_image.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Resources.h"
#include "platform/render/RenderDevice.h"

namespace lh {

namespace {
int64_t g_rasterCount = 0;
uint64_t g_useCounter = 0;
constexpr int kMaxTextureSide = 4096;

bool EndsWith(const std::string& s, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

int ScaleKey(float scale) {
    if (!(scale > 0)) return 0;
    int k = static_cast<int>(std::ceil(std::log2(scale) * 4.0f - 1e-3f));
    return std::clamp(k, -24, 16);
}

float KeyScale(int key) {
    return std::exp2(static_cast<float>(key) / 4.0f);
}

// A length attribute of the root element in plain pixels ("120", "120.5", "120px"); 0 otherwise.
float PixelLength(const pugi::xml_node& svg, const char* name) {
    const char* text = svg.attribute(name).value();
    if (!((*text >= '0' && *text <= '9') || *text == '.')) return 0;
    char* end = nullptr;
    float v = std::strtof(text, &end);
    if (end == text) return 0;
    if (end[0] == 'p' && end[1] == 'x') end += 2;
    while (*end == ' ') ++end;
    return *end == '\0' && std::isfinite(v) && v > 0 ? v : 0;
}
}  // namespace

std::shared_ptr<TextureSource> TextureSource::FromFile(const std::string& file, std::string* error) {
    auto bytes = ReadWholeFile(file);
    if (!bytes) {
        if (error) *error = "cannot read " + file;
        return nullptr;
    }
    std::shared_ptr<TextureSource> src(new TextureSource());
    src->file_ = file;
    // A decoded picture with a size; anything else is freed and reported.
    auto readable = [&](SDL_Surface* s) {
        if (s && s->w > 0 && s->h > 0) return true;
        if (s) SDL_FreeSurface(s);
        if (error) *error = file + " is not a picture that can be read (" + IMG_GetError() + ")";
        return false;
    };
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (EndsWith(file, ".svg")) {
        // The picture reader keeps memory of documents it cannot use: only well-formed SVG goes to it.
        pugi::xml_document doc;
        if (!doc.load_buffer(bytes->data(), bytes->size()) ||
            std::string(doc.document_element().name()) != "svg") {
            if (rw) SDL_RWclose(rw);
            if (error) *error = file + " is not an SVG picture that can be read";
            return nullptr;
        }
        // The size in pixels, as the picture reader gives it: read from the root's width and height
        // when both are plain pixel lengths; otherwise (units, percentages, sizes taken from the
        // drawing) the reader works it out, at the cost of drawing the picture once.
        float w = PixelLength(doc.document_element(), "width");
        float h = PixelLength(doc.document_element(), "height");
        if (w > 0 && h > 0 && w <= 1e6f && h <= 1e6f) {
            src->w_ = static_cast<int>(std::ceil(w));
            src->h_ = static_cast<int>(std::ceil(h));
            if (rw) SDL_RWclose(rw);
        } else {
            SDL_Surface* s = rw ? IMG_LoadSVG_RW(rw) : nullptr;
            if (rw) SDL_RWclose(rw);
            if (!readable(s)) return nullptr;
            src->w_ = s->w;
            src->h_ = s->h;
            SDL_FreeSurface(s);
        }
        src->vector_ = true;
        src->bytes_ = std::move(*bytes);
    } else {
        SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (!readable(s)) return nullptr;
        src->w_ = s->w;
        src->h_ = s->h;
        src->surface_ = s;
    }
    return src;
}

TextureSource::~TextureSource() {
    for (auto& e : entries_) Drop(e);
    if (surface_) SDL_FreeSurface(surface_);
}

void TextureSource::Drop(Entry& e) {
    if (e.tex && RenderDevice::IsLive(e.generation)) SDL_DestroyTexture(e.tex);
    e.tex = nullptr;
}

float TextureSource::RasterScale(float scale) const {
    if (!vector_) return 1;
    int key = ScaleKey(scale);
    while (key > -24 && (w_ * KeyScale(key) > kMaxTextureSide || h_ * KeyScale(key) > kMaxTextureSide)) --key;
    return KeyScale(key);
}

int64_t TextureSource::RasterCount() {
    return g_rasterCount;
}

SDL_Texture* TextureSource::Acquire(float scale, int& texW, int& texH) {
    RenderDevice* dev = RenderDevice::Current();
    if (!dev) return nullptr;
    int key = 0;
    if (vector_) {
        key = ScaleKey(scale);
        while (key > -24 && (w_ * KeyScale(key) > kMaxTextureSide || h_ * KeyScale(key) > kMaxTextureSide))
            --key;
    }
    uint64_t gen = dev->generation();
    for (auto& e : entries_) {
        if (e.key == key && e.generation == gen && e.tex) {
            e.lastUse = ++g_useCounter;
            texW = e.w;
            texH = e.h;
            return e.tex;
        }
    }
    // Forget textures of devices that are gone.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return !RenderDevice::IsLive(e.generation); }),
                   entries_.end());

    SDL_Surface* surf = surface_;
    if (vector_) {
        float qs = KeyScale(key);
        double rw = static_cast<double>(w_) * qs, rh = static_cast<double>(h_) * qs;
        // A picture too large even at the smallest step (a huge drawing) is drawn at the largest
        // texture that fits, keeping its shape, rather than allocating without bound.
        const double fit = std::min(1.0, kMaxTextureSide / std::max(rw, rh));
        int w = std::clamp(static_cast<int>(std::lround(rw * fit)), 1, kMaxTextureSide);
        int h = std::clamp(static_cast<int>(std::lround(rh * fit)), 1, kMaxTextureSide);
        SDL_RWops* src = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
        surf = src ? IMG_LoadSizedSVG_RW(src, w, h) : nullptr;
        if (src) SDL_RWclose(src);
        ++g_rasterCount;
        if (!surf) return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(dev->renderer(), surf);
    int w = surf->w, h = surf->h;
    if (vector_) SDL_FreeSurface(surf);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (entries_.size() >= kMaxSizes) {
        auto lru = std::min_element(entries_.begin(), entries_.end(),
                                    [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        Drop(*lru);
        entries_.erase(lru);
    }
    entries_.push_back({key, gen, tex, w, h, ++g_useCounter});
    texW = w;
    texH = h;
    return tex;
}

}  // namespace lh
