/*
 * Draws frames in memory on demand: a screenshot request draws the current frame through a
 * software renderer into a surface, then writes that surface as PNG. The surface and its device
 * are kept between calls and rebuilt together when the logical screen changes size.
 */
#include "platform/render/HeadlessFrontend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/base/MemoryStats.h"
#include "platform/render/RenderDevice.h"
#include "platform/scene/Camera.h"

namespace lh {

HeadlessFrontend::HeadlessFrontend() = default;

HeadlessFrontend::~HeadlessFrontend() {
    // The device's renderer draws into the surface, so the device goes before the surface is
    // freed.
    device_.reset();
    FreeSurface();
}

void HeadlessFrontend::FreeSurface() {
    if (!surface_) return;
    MemoryStats::Sub(MemKind::FrameSurface, static_cast<int64_t>(surface_->pitch) * surface_->h);
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

SDL_Surface* HeadlessFrontend::DrawToSurface(std::string* error) {
    int w = Screen::width(), h = Screen::height();
    if (!surface_ || surface_->w != w || surface_->h != h) {
        device_.reset();
        FreeSurface();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) {
            if (error) *error = std::string("cannot make a drawing surface: ") + SDL_GetError();
            return nullptr;
        }
        MemoryStats::Add(MemKind::FrameSurface, static_cast<int64_t>(surface_->pitch) * surface_->h);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface_);
        if (!r) {
            if (error) *error = std::string("cannot make a software renderer: ") + SDL_GetError();
            // If the surface stayed, the next call would find its size right, skip the setup and
            // use a null device.
            FreeSurface();
            return nullptr;
        }
        device_ = std::make_unique<RenderDevice>(r);
    }
    device_->DrawFrame(0, 0, w, h);
    // SDL may batch draw commands; the flush carries them out before the caller reads the pixels.
    SDL_RenderFlush(device_->renderer());
    return surface_;
}

bool HeadlessFrontend::SaveScreenshot(const std::string& file, std::string* error) {
    SDL_Surface* s = DrawToSurface(error);
    if (!s) return false;
    if (IMG_SavePNG(s, file.c_str()) != 0) {
        if (error) *error = "cannot write the screenshot " + file + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace lh
