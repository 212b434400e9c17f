#pragma once
// Records the SDL copies and geometry a drawn frame sends to its renderer, and replays them as a
// hand-written SDL loop would: the same textures, rectangles, vertices and colour mods, nothing else.
// The replay's time is the floor the engine's drawing is held against.
//
// The recording wraps SDL_RenderCopyF and SDL_RenderGeometry: the engine's objects are linked into
// the benchmark, so its calls bind to the wrappers here, which pass on to SDL's own. Include this header
// in one source file only.
#include <SDL.h>
#include <dlfcn.h>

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

// The recorded frame again: clear, the background fill, then every command in order.
inline void Replay(SDL_Renderer* r, SDL_Color background, int w, int h) {
    const RawFrame& f = Recorder();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_Rect vp{0, 0, w, h};
    SDL_SetRenderDrawColor(r, background.r, background.g, background.b, 255);
    SDL_RenderFillRect(r, &vp);
    const CopyFn copy = RealCopy();
    const GeometryFn geometry = RealGeometry();
    for (const RawCommand& c : f.commands) {
        if (c.tex) {
            SDL_SetTextureColorMod(c.tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(c.tex, c.a);
        }
        if (c.geometry) {
            geometry(r, c.tex, f.vertices.data() + c.firstVertex, static_cast<int>(c.vertexCount),
                     c.indexCount ? f.indices.data() + c.firstIndex : nullptr,
                     static_cast<int>(c.indexCount));
        } else {
            copy(r, c.tex, c.hasSrc ? &c.src : nullptr, &c.dst);
        }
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
