#pragma once
// The headless frontend: nothing is drawn until a screenshot is due; then the frame is drawn by a
// software renderer on a surface of the logical screen's size and written as PNG.
#include <memory>

#include "platform/base/Frontend.h"

struct SDL_Surface;

namespace lh {

class RenderDevice;

class HeadlessFrontend : public Frontend {
public:
    HeadlessFrontend();
    ~HeadlessFrontend() override;
    void Poll(InputEvents&, bool&) override {}
    void Render() override {}
    bool SaveScreenshot(const std::string& file, std::string* error) override;
    bool IsWindow() const override { return false; }

    // Draws the current frame into the surface (kept until the next draw); null when it cannot.
    SDL_Surface* DrawToSurface(std::string* error);

private:
    void FreeSurface();
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
};

}  // namespace lh
