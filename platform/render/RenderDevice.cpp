#include "platform/render/RenderDevice.h"

#include <SDL.h>
#include <malloc.h>

#include "platform/render/DrawContext.h"
#include "platform/render/DrawList.h"
#include "platform/render/Drawable.h"
#include "platform/render/PicturePlan.h"
#include "platform/render/TextureSource.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"

namespace lh {

RenderDevice::RenderDevice(SDL_Renderer* renderer) : renderer_(renderer), generation_(nextGeneration_++) {
    // Pictures' pixels (megabytes each, made on worker threads too) are mapped for themselves and go
    // back to the system when freed. Left to itself the allocator raises that threshold after the first
    // such free, and freed pixels then stay in the heap of the thread that made them.
#ifndef __EMSCRIPTEN__  // the page's memory only grows: there is no threshold to set
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    previous_ = current_;
    current_ = this;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

RenderDevice::~RenderDevice() {
    if (current_ == this) current_ = previous_;
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

FrameStats RenderDevice::DrawFrame(int x, int y, int w, int h) {
    static DrawList list;  // reused: its vectors keep their capacity between frames
    ++frames_;
    PicturePlan::BeginFrame(frames_);
    FrameStats stats;
    const Camera& cam = Camera::main();
    const Color bg = cam.backgroundColor;
    const Uint8 br = static_cast<Uint8>(mathf::Clamp01(bg.r) * 255),
                bgc = static_cast<Uint8>(mathf::Clamp01(bg.g) * 255),
                bb = static_cast<Uint8>(mathf::Clamp01(bg.b) * 255);
    SDL_Rect vp{x, y, w, h};
    int ow = 0, oh = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) == 0 && x <= 0 && y <= 0 && x + w >= ow &&
        y + h >= oh) {
        // The screen fills the output: one clear in the background colour is the whole background.
        SDL_SetRenderDrawColor(renderer_, br, bgc, bb, 255);
        SDL_RenderClear(renderer_);
    } else {
        // Black bars around the screen, then its background written over it (opaque: no blending).
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, br, bgc, bb, 255);
        SDL_RenderFillRect(renderer_, &vp);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderSetClipRect(renderer_, &vp);

    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    float s = static_cast<float>(w) / sw;
    // Logical screen pixels (origin bottom-left) to output pixels (origin top-left).
    Affine screen{s, 0, 0, -s, static_cast<float>(x), static_cast<float>(y) + sh * s};
    float ppu = cam.PixelsPerUnit();
    Affine camera{ppu, 0, 0, ppu, -cam.position.x * ppu + sw * 0.5f, -cam.position.y * ppu + sh * 0.5f};

    list.Build();
    auto drawAll = [&](DrawContext& dc) {
        dc.SetOutputRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                         static_cast<float>(h));
        for (const auto& it : list.world())
            if (it.component->IsAlive()) it.drawable->Draw(dc);
        dc.SetSpace(DrawContext::Space::Canvas, screen);
        for (const auto& g : list.canvases())
            for (int i = g.begin; i < g.end; ++i) {
                const auto& it = list.ui()[static_cast<size_t>(i)];
                if (it.component->IsAlive()) it.drawable->Draw(dc);
            }
    };
    const Engine* engine = Engine::Current();
    const size_t drawables = list.world().size() + list.ui().size();
    if ((engine && engine->CurrentSceneId() != sceneId_) || drawables != lastDrawables_) {
        // Where pictures may show for the first time (a scene's first frame, a panel or a comic that
        // opens: what is drawn changed), they are listed by a pass that draws nothing and made side by
        // side before the frame is drawn, instead of one after another as the drawing meets them.
        static std::vector<PictureWant> wants;
        wants.clear();
        DrawContext probe(*this, screen * camera, s);
        probe.CollectInto(&wants);
        drawAll(probe);
        PicturePlan::MakeAll(wants);
        wants.clear();
    }
    lastDrawables_ = drawables;
    DrawContext dc(*this, screen * camera, s);
    drawAll(dc);
    SDL_RenderSetClipRect(renderer_, nullptr);
    ReleaseLeftPictures();
    // Pixels made on worker threads were allocated in those threads' arenas and freed here, once their
    // textures were made: the free pages go back to the system (at most every half second).
    if (frames_ >= nextTrim_ && TextureSource::TakeForeignFrees()) {
        malloc_trim(0);
        nextTrim_ = frames_ + 30;
    }
    stats.drawables = static_cast<int>(list.world().size() + list.ui().size());
    stats.drawCalls = dc.drawCalls();
    return stats;
}

void RenderDevice::ReleaseLeftPictures() {
    const Engine* engine = Engine::Current();
    const uint64_t scene = engine ? engine->CurrentSceneId() : 0;
    if (scene == sceneId_) return;
    // Id 0 stands for no scene yet, so the first scene is only noted and nothing is released.
    const bool first = sceneId_ == 0;
    sceneId_ = scene;
    if (first) return;
    // The first frame of a new scene has been drawn: what it did not draw was the last scene's.
    if (TextureSource::ReleaseNotDrawnSince(frames_) > 0) malloc_trim(0);
}

}  // namespace lh
