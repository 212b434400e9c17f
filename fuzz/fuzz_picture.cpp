// Fuzz target: a picture file (SVG or PNG, picked by the first byte) read from disk either loads with a
// sensible size or is refused with a reason, and a loaded one rasterises on a software renderer at a
// few drawing scales without crashing.
#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/base/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/TextureSource.h"

namespace {

lh::RenderDevice* Device() {
    static lh::RenderDevice* dev = [] {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
        return r ? new lh::RenderDevice(r) : nullptr;
    }();
    return dev;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (lh::Log::SetStderrEnabled(false), true);
    (void)quiet;
    if (size == 0) return 0;
    Device();
    const bool svg = (data[0] & 1) == 0;
    static const std::string base = "/tmp/lh-fuzz-picture-" + std::to_string(::getpid());
    const std::string file = base + (svg ? ".svg" : ".png");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    std::string error;
    auto pic = lh::TextureSource::FromFile(file, &error);
    std::remove(file.c_str());
    if (!pic) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (pic->width() <= 0 || pic->height() <= 0 || pic->isVector() != svg) std::abort();
    for (float scale : {0.01f, 0.5f, 1.0f, 3.0f}) {
        int w = 0, h = 0;
        if (pic->Acquire(scale, w, h) && (w <= 0 || h <= 0 || w > 4096 || h > 4096)) std::abort();
    }
    return 0;
}
