#pragma once
// The desktop window: an accelerated SDL renderer, letterboxed drawing of the logical screen, mouse,
// touch and keys as input events, F11 for full screen, F12 for a screenshot in the data folder, and
// a window that turns with the screen orientation. At start and whenever the orientation turns, the
// window takes the logical screen's shape at the largest size (up to the logical size) whose frame fits
// the display's usable area, and is placed inside it; a size the user gives it later is kept and the
// picture letterboxed.
#include <cstdint>
#include <map>
#include <memory>

#include "platform/Frontend.h"
#include "platform/render/Letterbox.h"

struct SDL_Window;

namespace lh {

class RenderDevice;

class WindowFrontend : public Frontend {
public:
    // Null with a message when no window can be opened.
    static std::unique_ptr<WindowFrontend> Open(std::string* error);
    ~WindowFrontend() override;
    void Poll(InputEvents& ev, bool& quit) override;
    void Render() override;
    bool SaveScreenshot(const std::string& file, std::string* error) override;
    bool IsWindow() const override { return true; }
    SDL_Window* window() const { return window_; }

private:
    WindowFrontend() = default;
    Letterbox CurrentBox() const;
    Vec2 WindowToLogical(float wx, float wy) const;
    int FingerSlot(int64_t fingerId, bool create);
    void FollowOrientation();
    // Sizes and places the window for the current orientation on the display it is on.
    void FitToDisplay();
    SDL_Window* window_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
    std::map<int64_t, int> fingers_;
    int screenVersion_ = -1;
    int shotCounter_ = 0;
    bool presented_ = false;
};

}  // namespace lh
