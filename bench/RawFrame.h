#pragma once
// Records the SDL copies and geometry a drawn frame sends to its renderer, and draws the same pixels
// again the cheapest correct way a hand-written SDL loop would: one clear in the background colour,
// every picture copied 1:1 from a copy pre-scaled to the size it is drawn at (prepared before the
// timed loop, once per picture and size), opaque ones without blending unless the draw is translucent,
// geometry (turned or filled pictures, solid shapes) as it was sent. That loop's time is the floor the
// engine's drawing is held against: waste in the engine's own calls (a second fill, blending where
// nothing shows through, scaling every frame) is not in it.
//
// The recording wraps SDL_RenderCopyF, SDL_RenderGeometry and SDL_DestroyTexture: the engine's objects
// are linked into the benchmark, so its calls bind to the wrappers here, which pass on to SDL's own.
// Include this header in one source file only.
#include <SDL.h>
#include <dlfcn.h>

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace lh::bench {

struct RawCommand {
    SDL_Texture* tex = nullptr;
    bool geometry = false;
    bool hasSrc = false;
    SDL_Rect src{};
    SDL_FRect dst{};
    Uint8 r = 255, g = 255, b = 255, a = 255;
    size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
};

struct RawFrame {
    bool recording = false;
    std::vector<RawCommand> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void Clear() {
        commands.clear();
        vertices.clear();
        indices.clear();
    }
};

inline RawFrame& Recorder() {
    static RawFrame f;
    return f;
}

using CopyFn = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
using GeometryFn = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);

inline CopyFn RealCopy() {
    static auto fn = reinterpret_cast<CopyFn>(dlsym(RTLD_NEXT, "SDL_RenderCopyF"));
    return fn;
}
inline GeometryFn RealGeometry() {
    static auto fn = reinterpret_cast<GeometryFn>(dlsym(RTLD_NEXT, "SDL_RenderGeometry"));
    return fn;
}

using DestroyFn = void (*)(SDL_Texture*);
inline DestroyFn RealDestroy() {
    static auto fn = reinterpret_cast<DestroyFn>(dlsym(RTLD_NEXT, "SDL_DestroyTexture"));
    return fn;
}

// The floor's own textures: each picture pre-scaled to each size it is drawn at, and whether a
// texture has a transparent pixel.
struct FloorCache {
    struct Scaled {
        SDL_Texture* tex = nullptr;
        bool opaque = false;
        uint64_t lastFrame = 0;
    };
    // (picture, source rectangle, output size)
    std::map<std::tuple<SDL_Texture*, int, int, int, int, int, int>, Scaled> scaled;
    std::map<SDL_Texture*, bool> opaque;
    uint64_t frame = 0;
};

inline FloorCache& Floor() {
    static FloorCache c;
    return c;
}

// Every pixel of `w` x `h` pixels of the current render target is opaque.
inline bool TargetOpaque(SDL_Renderer* r, int w, int h) {
    std::vector<Uint32> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0) return false;
    for (Uint32 p : px)
        if ((p >> 24) != 0xFF) return false;
    return true;
}

// A copy of `src`'s rectangle (the whole texture when null) at w x h, made by drawing it into a target.
inline FloorCache::Scaled MakeScaled(SDL_Renderer* r, SDL_Texture* src, const SDL_Rect* part, int w, int h) {
    FloorCache::Scaled s;
    s.tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!s.tex) return s;
    SDL_Texture* old = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, s.tex);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_BlendMode mode;
    Uint8 cr, cg, cb, ca;
    SDL_GetTextureBlendMode(src, &mode);
    SDL_GetTextureColorMod(src, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(src, &ca);
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(src, 255, 255, 255);
    SDL_SetTextureAlphaMod(src, 255);
    SDL_FRect all{0, 0, static_cast<float>(w), static_cast<float>(h)};
    RealCopy()(r, src, part, &all);
    s.opaque = TargetOpaque(r, w, h);
    SDL_SetTextureBlendMode(src, mode);
    SDL_SetTextureColorMod(src, cr, cg, cb);
    SDL_SetTextureAlphaMod(src, ca);
    SDL_SetRenderTarget(r, old);
    SDL_SetTextureBlendMode(s.tex, s.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return s;
}

inline SDL_Rect Whole(const SDL_FRect& d) {
    const int x = static_cast<int>(std::lround(d.x)), y = static_cast<int>(std::lround(d.y));
    return {x, y, std::max(1, static_cast<int>(std::lround(d.x + d.w)) - x),
            std::max(1, static_cast<int>(std::lround(d.y + d.h)) - y)};
}

// Makes what the recorded frame's floor draws from (outside its timing): the pre-scaled copies and the
// opacity of the textures geometry draws from. Copies not drawn for a while are freed.
inline void PrepareFloor(SDL_Renderer* r) {
    FloorCache& fc = Floor();
    ++fc.frame;
    const RawFrame& f = Recorder();
    for (const RawCommand& c : f.commands) {
        if (!c.tex) continue;
        if (c.geometry) {
            if (!fc.opaque.count(c.tex)) {
                int w = 0, h = 0;
                SDL_QueryTexture(c.tex, nullptr, nullptr, &w, &h);
                FloorCache::Scaled probe = MakeScaled(r, c.tex, nullptr, w, h);
                fc.opaque[c.tex] = probe.opaque;
                if (probe.tex) RealDestroy()(probe.tex);
            }
            continue;
        }
        const SDL_Rect out = Whole(c.dst);
        const SDL_Rect part = c.hasSrc ? c.src : SDL_Rect{-1, -1, -1, -1};
        auto key = std::make_tuple(c.tex, part.x, part.y, part.w, part.h, out.w, out.h);
        auto it = fc.scaled.find(key);
        if (it == fc.scaled.end())
            it =
                fc.scaled.emplace(key, MakeScaled(r, c.tex, c.hasSrc ? &c.src : nullptr, out.w, out.h)).first;
        it->second.lastFrame = fc.frame;
    }
    for (auto it = fc.scaled.begin(); it != fc.scaled.end();) {
        if (it->second.lastFrame + 2 < fc.frame) {
            if (it->second.tex) RealDestroy()(it->second.tex);
            it = fc.scaled.erase(it);
        } else {
            ++it;
        }
    }
}

// The floor of the recorded frame: one clear, then every command in order, the cheapest correct way.
inline void Replay(SDL_Renderer* r, SDL_Color background, int w, int h) {
    (void)w;
    (void)h;
    FloorCache& fc = Floor();
    const RawFrame& f = Recorder();
    SDL_SetRenderDrawColor(r, background.r, background.g, background.b, 255);
    SDL_RenderClear(r);
    const CopyFn copy = RealCopy();
    const GeometryFn geometry = RealGeometry();
    for (const RawCommand& c : f.commands) {
        if (c.geometry) {
            if (c.tex) {
                bool blend = !fc.opaque[c.tex];
                for (size_t i = 0; i < c.vertexCount && !blend; ++i)
                    blend = f.vertices[c.firstVertex + i].color.a != 255;
                SDL_SetTextureColorMod(c.tex, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.tex, 255);
                SDL_SetTextureBlendMode(c.tex, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            }
            geometry(r, c.tex, f.vertices.data() + c.firstVertex, static_cast<int>(c.vertexCount),
                     c.indexCount ? f.indices.data() + c.firstIndex : nullptr,
                     static_cast<int>(c.indexCount));
            continue;
        }
        const SDL_Rect out = Whole(c.dst);
        const SDL_Rect part = c.hasSrc ? c.src : SDL_Rect{-1, -1, -1, -1};
        auto it = fc.scaled.find(std::make_tuple(c.tex, part.x, part.y, part.w, part.h, out.w, out.h));
        if (it == fc.scaled.end() || !it->second.tex) continue;
        SDL_Texture* t = it->second.tex;
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        SDL_SetTextureBlendMode(t,
                                it->second.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_FRect to{static_cast<float>(out.x), static_cast<float>(out.y), static_cast<float>(out.w),
                           static_cast<float>(out.h)};
        copy(r, t, nullptr, &to);
    }
    SDL_RenderFlush(r);
}

}  // namespace lh::bench

extern "C" int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                               const SDL_FRect* dstrect) {
    auto& f = lh::bench::Recorder();
    if (f.recording && texture && dstrect) {
        lh::bench::RawCommand c;
        c.tex = texture;
        c.hasSrc = srcrect != nullptr;
        if (srcrect) c.src = *srcrect;
        c.dst = *dstrect;
        SDL_GetTextureColorMod(texture, &c.r, &c.g, &c.b);
        SDL_GetTextureAlphaMod(texture, &c.a);
        f.commands.push_back(c);
    }
    return lh::bench::RealCopy()(renderer, texture, srcrect, dstrect);
}

extern "C" int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                                  int num_vertices, const int* indices, int num_indices) {
    auto& f = lh::bench::Recorder();
    if (f.recording && vertices && num_vertices > 0) {
        lh::bench::RawCommand c;
        c.tex = texture;
        c.geometry = true;
        c.firstVertex = f.vertices.size();
        c.vertexCount = static_cast<size_t>(num_vertices);
        f.vertices.insert(f.vertices.end(), vertices, vertices + num_vertices);
        if (indices && num_indices > 0) {
            c.firstIndex = f.indices.size();
            c.indexCount = static_cast<size_t>(num_indices);
            f.indices.insert(f.indices.end(), indices, indices + num_indices);
        }
        f.commands.push_back(c);
    }
    return lh::bench::RealGeometry()(renderer, texture, vertices, num_vertices, indices, num_indices);
}

// A texture the engine lets go of takes the floor's copies of it along (its address may come back).
extern "C" void SDL_DestroyTexture(SDL_Texture* texture) {
    auto& fc = lh::bench::Floor();
    fc.opaque.erase(texture);
    for (auto it = fc.scaled.begin(); it != fc.scaled.end();) {
        if (std::get<0>(it->first) == texture) {
            if (it->second.tex) lh::bench::RealDestroy()(it->second.tex);
            it = fc.scaled.erase(it);
        } else {
            ++it;
        }
    }
    lh::bench::RealDestroy()(texture);
}
