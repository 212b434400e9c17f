// The window's size and place: fitted to the display or the user's own per orientation, remembered
// between runs (see WindowFrontend.h).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "platform/base/Log.h"
#include "platform/render/WindowFrontend.h"
#include "platform/scene/Camera.h"

namespace lh {

namespace {
// Room for the window's frame when the window system cannot report it.
constexpr int kAssumedTitleBar = 40;
constexpr int kAssumedFrame = 4;

// The states in which the window's size is not one it keeps.
constexpr Uint32 kNotNormal = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED |
                              SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN;
}  // namespace

void WindowFrontend::Restore(const FrontendConfig& cfg) {
    std::optional<WindowState> saved;
    if (!cfg.stateFile.empty()) saved = WindowState::Load(cfg.stateFile);
    if (saved) {
        userLandscape_ = saved->landscape;
        userPortrait_ = saved->portrait;
    }
    FitToDisplay();
    if (cfg.windowWidth > 0 && cfg.windowHeight > 0) {
        SDL_SetWindowSize(window_, cfg.windowWidth, cfg.windowHeight);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else if (saved) {
        // The place only when the window, at the size it opens with now, lies wholly on a display's
        // usable area: a display may have gone since, and a place saved for the other orientation's
        // shape (or a size cut down since) would leave part of the window off the screen. Otherwise
        // the window stays centred where it was fitted.
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const SDL_Rect want{saved->x, saved->y, w, h};
        bool onDisplay = false;
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect area{};
            if (SDL_GetDisplayUsableBounds(d, &area) == 0 && want.x >= area.x && want.y >= area.y &&
                want.x + want.w <= area.x + area.w && want.y + want.h <= area.y + area.h)
                onDisplay = true;
        }
        if (onDisplay) SDL_SetWindowPosition(window_, saved->x, saved->y);
    }
    NoteNormalRect();
    if (saved && saved->maximised && !cfg.windowWidth) SDL_MaximizeWindow(window_);
    // A size asked for on the command line means a window, whatever the last run left.
    if (cfg.fullscreen || (saved && saved->fullscreen && !cfg.windowWidth))
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowFrontend::NoteNormalRect() {
    if (SDL_GetWindowFlags(window_) & kNotNormal) return;
    SDL_GetWindowPosition(window_, &normal_.x, &normal_.y);
    SDL_GetWindowSize(window_, &normal_.w, &normal_.h);
}

WindowState WindowFrontend::CurrentState() const {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    WindowState s;
    s.x = normal_.x;
    s.y = normal_.y;
    s.w = std::clamp(normal_.w, 64, 16384);
    s.h = std::clamp(normal_.h, 64, 16384);
    s.fullscreen = (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    s.maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    s.landscape = userLandscape_;
    s.portrait = userPortrait_;
    return s;
}

void WindowFrontend::FollowOrientation() {
    if (Screen::Version() == screenVersion_) return;
    screenVersion_ = Screen::Version();
    // Full screen and maximised windows already fill what they may; the picture is letterboxed in them.
    if (!(SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)))
        FitToDisplay();
}

void WindowFrontend::FitToDisplay() {
    int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 && SDL_GetDisplayBounds(display, &area) != 0) {
        Log::Warning(std::string("cannot read the display's size (") + SDL_GetError() +
                     "); the window keeps its size");
        return;
    }
    WindowBorders b;
    if (SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0) {
        // The window system does not tell: leave room for a usual title bar and frame.
        b = {kAssumedTitleBar, kAssumedFrame, kAssumedFrame, kAssumedFrame};
    }
    const WindowRect usable{area.x, area.y, area.w, area.h};
    const std::optional<WindowSize> user = UserSize();
    WindowRect r = user ? ClipWindow(usable, b, user->w, user->h)
                        : PlaceWindow(usable, b, Screen::width(), Screen::height());
    asked_ = {r.w, r.h};
    askedUser_ = user;
    SDL_SetWindowSize(window_, r.w, r.h);
    SDL_SetWindowPosition(window_, r.x, r.y);
}

std::optional<WindowSize>& WindowFrontend::UserSize() {
    return Screen::width() > Screen::height() ? userLandscape_ : userPortrait_;
}

void WindowFrontend::NoteResize(int w, int h) {
    if (SDL_GetWindowFlags(window_) & kNotNormal) return;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return;
    std::optional<WindowSize>& user = UserSize();
    undo_ = {&user, user, std::chrono::steady_clock::now()};
    // The size asked for itself (a late report of it, after an earlier one that differed) leaves the
    // orientation's user size as the fit found it.
    if (WindowSize{w, h} == asked_)
        user = askedUser_;
    else
        user = WindowSize{w, h};
}

void WindowFrontend::NoteMaximised() {
    // Window systems report the new size and the maximised state in either order: a resize just before
    // is the maximising itself, not a size of the user's.
    if (undo_.size && std::chrono::steady_clock::now() - undo_.at < std::chrono::milliseconds(500))
        *undo_.size = undo_.before;
    undo_.size = nullptr;
}

}  // namespace lh
