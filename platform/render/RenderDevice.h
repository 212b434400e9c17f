#pragma once
// One SDL renderer (the window's or a software one on a surface) and the frame drawing through it.
// Textures belong to the device that made them; each device has a generation so caches can tell
// textures of an earlier device from live ones.
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Vertex;

namespace lh {

struct FrameStats {
    int drawables = 0;
    int drawCalls = 0;
};

class RenderDevice {
public:
    // Takes ownership of the renderer.
    explicit RenderDevice(SDL_Renderer* renderer);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    static RenderDevice* Current() { return current_; }
    SDL_Renderer* renderer() const { return renderer_; }
    uint64_t generation() const { return generation_; }
    static bool IsLive(uint64_t generation) { return current_ && current_->generation_ == generation; }

    // Draws the scene (camera background, world drawables, canvases) into the output rectangle
    // x,y,w,h of the render target, which shows the logical screen (letterboxed by the caller).
    FrameStats DrawFrame(int x, int y, int w, int h);

    std::vector<SDL_Vertex>& scratch() { return scratch_; }
    uint64_t frameCounter() const { return frames_; }

private:
    // After the first frame of a scene: frees the textures of pictures that frame did not draw (the
    // pictures of the scene before, unless this one shows them at once) and gives the freed pages back.
    void ReleaseLeftPictures();
    SDL_Renderer* renderer_;
    uint64_t generation_;
    uint64_t frames_ = 0;
    uint64_t sceneId_ = 0;                            // the scene the last frame drew
    size_t lastDrawables_ = static_cast<size_t>(-1);  // how many drawables the last frame listed
    uint64_t nextTrim_ = 0;                           // the first frame that may give freed pages back again
    std::vector<SDL_Vertex> scratch_;
    RenderDevice* previous_ = nullptr;
    static inline RenderDevice* current_ = nullptr;
    static inline uint64_t nextGeneration_ = 1;
};

}  // namespace lh
