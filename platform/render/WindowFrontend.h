#pragma once
// The desktop window: an accelerated SDL renderer, letterboxed drawing of the logical screen, mouse,
// touch and keys as input events, F11 for full screen, F12 for a screenshot in the data folder, and
// a window that turns with the screen orientation. At start and whenever the orientation turns, the
// window takes the size the user last gave it in that orientation, cut down to the display's usable
// area, or else the logical screen's shape at the largest size (up to the logical size) whose frame
// fits that area; either is centred in it. The picture is letterboxed in a window of another shape.
//
// The window remembers its size, place and full-screen state in the config's state file (written when it
// closes; --window and --fullscreen override it for one run), and pauses the game while it is minimised
// or without the focus (see BackgroundPause). Sizing and placing the window is in WindowPlacement.cpp.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Frontend.h"
#include "platform/render/BackgroundPause.h"
#include "platform/render/Letterbox.h"
#include "platform/render/WindowState.h"

struct SDL_Window;
union SDL_Event;

namespace lh {

class RenderDevice;

class WindowFrontend : public Frontend {
public:
    // Null with a message when no window can be opened.
    static std::unique_ptr<WindowFrontend> Open(const FrontendConfig& cfg, std::string* error);
    static std::unique_ptr<WindowFrontend> Open(std::string* error);
    // Writes the window state file (when the config named one).
    ~WindowFrontend() override;
    void Poll(InputEvents& ev, bool& quit) override;
    // One window system event, as Poll hands each of them on (going to the background and coming back
    // take effect at the end of the poll).
    void HandleEvent(const SDL_Event& e, InputEvents& ev, bool& quit);
    // The size and place to remember now.
    WindowState CurrentState() const;
    bool InBackground() const override { return background_.Paused(); }
    void Render() override;
    bool SaveScreenshot(const std::string& file, std::string* error) override;
    bool IsWindow() const override { return true; }
    // 0 when presenting waits for the display (vsync), else the refresh period of the window's display
    // (60 Hz when the display does not say).
    double PacingPeriod() const override;
    SDL_Window* window() const { return window_; }
    // The SDL renderer drawing the window ("opengl", "software", ...).
    std::string RendererName() const;

private:
    WindowFrontend() = default;
    Letterbox CurrentBox() const;
    Vec2 WindowToLogical(float wx, float wy) const;
    int FingerSlot(int64_t fingerId, bool create);
    void FollowOrientation();
    // Sizes and places the window for the current orientation on the display it is on: the user's size
    // for it, or the fitted one.
    void FitToDisplay();
    // The window system resized the window (the user, or the window manager): a size other than the one
    // asked for becomes the user's size of the current orientation.
    void NoteResize(int w, int h);
    // The window was maximised: undoes a user size noted from the resize that came with it.
    void NoteMaximised();
    // The remembered user size of the current orientation.
    std::optional<WindowSize>& UserSize();
    // Takes a remembered or asked-for size and place, and full screen.
    void Restore(const FrontendConfig& cfg);
    void HandleWindowEvent(const SDL_Event& e);
    void HandleKey(const SDL_Event& e, InputEvents& ev);
    // The client area while the window is neither full screen, maximised nor minimised.
    void NoteNormalRect();
    SDL_Window* window_ = nullptr;
    std::string stateFile_;
    WindowRect normal_;
    std::optional<WindowSize> userLandscape_, userPortrait_;
    // The size FitToDisplay last asked for, and the user size it was (none when it was the fitted one).
    WindowSize asked_;
    std::optional<WindowSize> askedUser_;
    // The user size the last resize changed, what it was before, and when.
    struct Undo {
        std::optional<WindowSize>* size = nullptr;
        std::optional<WindowSize> before;
        std::chrono::steady_clock::time_point at;
    } undo_;
    BackgroundPause background_;
    std::unique_ptr<RenderDevice> device_;
    std::map<int64_t, int> fingers_;
    int screenVersion_ = -1;
    int shotCounter_ = 0;
    bool presented_ = false;
    bool vsync_ = false;  // presenting waits for the display
};

}  // namespace lh
