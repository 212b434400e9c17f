#include "platform/render/WindowFrontend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/base/DataDir.h"
#include "platform/base/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/scene/Camera.h"

namespace lh {

namespace {
// Taken while the program's statics start up: the fallback origin when the process start time cannot
// be read.
const auto g_staticStart = std::chrono::steady_clock::now();

// Milliseconds since the process started (its start time in /proc, in clock ticks since boot, against
// the boot clock), so the figure includes loading the program and its libraries.
double MsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (std::getline(in, line)) {
        // The command name (field 2) is in parentheses and may hold spaces: count fields after it.
        size_t close = line.rfind(')');
        if (close != std::string::npos) {
            // Field 3 begins two characters after the parenthesis, past the space, so the count
            // below starts at 3. Field 22 is the start time.
            std::istringstream rest(line.substr(close + 2));
            std::string field;
            unsigned long long startTicks = 0;
            bool found = false;
            for (int n = 3; rest >> field; ++n)
                if (n == 22) {
                    startTicks = std::strtoull(field.c_str(), nullptr, 10);
                    found = true;
                    break;
                }
            timespec now{};
            long hz = sysconf(_SC_CLK_TCK);
            // The boot clock also counts time spent suspended, as the start time in /proc does, so
            // the two can be subtracted.
            if (found && hz > 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
                double nowMs =
                    static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
                // With 100 ticks a second, 12345 ticks become 123450 ms.
                double startMs = static_cast<double>(startTicks) * 1000.0 / static_cast<double>(hz);
                // A start later than now would give a negative figure, so that case drops to the
                // fallback too.
                if (nowMs >= startMs) return nowMs - startMs;
            }
        }
    }
    // Reached when any step above fails. This figure leaves out what ran before the program's
    // statics started up.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_staticStart)
        .count();
}

// The name of the rasteriser behind an OpenGL renderer when that rasteriser is software (a display
// without a GPU: a virtual display, a remote session), or nothing when it is hardware or not OpenGL.
std::optional<std::string> SoftwareOpenGl(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    // Only the start of the name is compared, so "opengl" and "opengles2" both go on to the check
    // below.
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name ||
        std::string_view(info.name).rfind("opengl", 0) != 0)
        return std::nullopt;
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so the program need not link against OpenGL. The answer is for the GL
    // context current on this thread, which is why Open asks right after making the renderer.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return std::nullopt;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString(kGlRenderer);
    if (!text) return std::nullopt;
    std::string name(reinterpret_cast<const char*>(text));
    // The rasteriser's name may stand among version details, so it is searched for anywhere. The
    // whole text is returned for the log.
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (name.find(soft) != std::string::npos) return name;
    return std::nullopt;
}

// Whether the machine has a graphics device an OpenGL could draw on. Without one every OpenGL is a
// software rasteriser, and loading it alone costs tens of megabytes.
bool HasGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    // With the error code overload a missing /dev/dri gives an empty range instead of an
    // exception.
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0 ||
            e.path().filename().string().rfind("card", 0) == 0)
            return true;
    return std::filesystem::exists("/dev/nvidia0", ec);
#else
    // No probe here: the answer lets Open try the accelerated renderer, and SoftwareOpenGl still
    // checks what came of it.
    return true;
#endif
}

Key MapKey(SDL_Keycode k) {
    // Relies on the letters of Key being consecutive from A: SDLK_c is 2 past SDLK_a and gives
    // Key::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    switch (k) {
        case SDLK_ESCAPE:
        // The Android back button arrives as this key and acts like Escape.
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_F11:
            return Key::F11;
        case SDLK_F12:
            return Key::F12;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            // HandleKey drops None, so keys without a mapping never reach the input events.
            return Key::None;
    }
}
}  // namespace

std::unique_ptr<WindowFrontend> WindowFrontend::Open(std::string* error) {
    FrontendConfig cfg;
    cfg.headless = false;
    return Open(cfg, error);
}

std::unique_ptr<WindowFrontend> WindowFrontend::Open(const FrontendConfig& cfg, std::string* error) {
    // Touches arrive as finger events only and mouse clicks as mouse events only: no doubled input.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // When the frame is drawn in software (no accelerated renderer, or SDL_RENDER_DRIVER=software), it
    // goes to the window as it is rather than through an OpenGL texture: on a display without a GPU
    // that GL is itself software, and it would load and run a whole GL rasteriser for one copy a frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<WindowFrontend> f(new WindowFrontend());
    f->window_ =
        SDL_CreateWindow("Little Helpers", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::width(),
                         Screen::height(), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!f->window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    const bool userChoice = std::getenv("SDL_RENDER_DRIVER") != nullptr;
    SDL_Renderer* r = nullptr;
    if (!userChoice && !HasGpuDevice()) {
        Log::Debug("no graphics device (/dev/dri, /dev/nvidia0): drawing with SDL's software renderer");
        r = SDL_CreateRenderer(f->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) r = SDL_CreateRenderer(f->window_, -1, SDL_RENDERER_ACCELERATED);
    // An OpenGL that rasterises in software does SDL's software renderer's work over again, on a
    // rasteriser of its own: twice the memory (a whole compiler and GL heap in the process) and more
    // cores for the same frames. Draw in software directly then, unless the user chose a renderer.
    if (r && !userChoice) {
        if (auto soft = SoftwareOpenGl(r)) {
            Log::Debug("the OpenGL renderer rasterises in software (" + *soft +
                       "): drawing with SDL's software renderer instead");
            SDL_DestroyRenderer(r);
            r = SDL_CreateRenderer(f->window_, -1, SDL_RENDERER_SOFTWARE);
            if (!r) {
                Log::Warning(std::string("no software renderer (") + SDL_GetError() +
                             "), drawing with OpenGL");
                r = SDL_CreateRenderer(f->window_, -1, SDL_RENDERER_ACCELERATED);
            }
        }
    }
    if (!r) {
        Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        r = SDL_CreateRenderer(f->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        if (error) *error = std::string("cannot make a renderer: ") + SDL_GetError();
        return nullptr;
    }
    // Frames go to the display in step with it: the renderer's vsync where it has one of its own. The
    // software renderer has none (SDL would stand in with a coarse sleep of its own), so the runner
    // paces it to the display's refresh instead.
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    f->vsync_ = !software && SDL_RenderSetVSync(r, 1) == 0;
    f->device_ = std::make_unique<RenderDevice>(r);
    f->screenVersion_ = Screen::Version();
    f->Restore(cfg);
    f->stateFile_ = cfg.stateFile;
    return f;
}

std::string WindowFrontend::RendererName() const {
    SDL_RendererInfo info{};
    if (!device_ || SDL_GetRendererInfo(device_->renderer(), &info) != 0 || !info.name) return {};
    return info.name;
}

WindowFrontend::~WindowFrontend() {
    // CurrentState reads the window's flags, so the state is saved while the window still exists.
    if (window_ && !stateFile_.empty()) CurrentState().Save(stateFile_);
    // The device draws with a renderer bound to the window, so it goes first.
    device_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double WindowFrontend::PacingPeriod() const {
    if (vsync_) return 0;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 20 &&
        mode.refresh_rate <= 500)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60.0;
}

// Worked out anew on each call, so a resized window needs no bookkeeping. The output size is in
// pixels, which on a high-DPI display can be more than the window's own units.
Letterbox WindowFrontend::CurrentBox() const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(device_->renderer(), &ow, &oh);
    return Letterbox::Fit(ow, oh, Screen::width(), Screen::height());
}

// Takes window units to output pixels, then out of the letterbox to the logical screen. In a
// window 800 wide with an output 1600 wide, x = 100 becomes pixel 200 before the letterbox is
// taken off. The floor of 1 prevents a division by zero.
Vec2 WindowFrontend::WindowToLogical(float wx, float wy) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(device_->renderer(), &ow, &oh);
    Vec2 out{wx * static_cast<float>(ow) / static_cast<float>(std::max(1, ww)),
             wy * static_cast<float>(oh) / static_cast<float>(std::max(1, wh))};
    return CurrentBox().ToLogical(out, Screen::width(), Screen::height());
}

// Gives a finger the lowest free slot and keeps it there until it lifts. Without create an unknown
// finger gives -1.
int WindowFrontend::FingerSlot(int64_t fingerId, bool create) {
    if (auto it = fingers_.find(fingerId); it != fingers_.end()) return it->second;
    if (!create) return -1;
    int slot = 0;
    // The map is ordered by finger id, not by slot, so each step up starts the scan again. With
    // slots 0 and 2 taken, 0 is found in use, 1 matches nothing, and 1 is given out.
    for (bool used = true; used;) {
        used = false;
        for (auto& [id, s] : fingers_)
            if (s == slot) {
                used = true;
                ++slot;
                break;
            }
    }
    fingers_[fingerId] = slot;
    return slot;
}

void WindowFrontend::Poll(InputEvents& ev, bool& quit) {
    // Before the events, so that their positions are converted for the current screen shape.
    FollowOrientation();
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, ev, quit);
    // Focus and minimise changes met in the loop take effect only here, once the queue is empty.
    background_.Settle();
}

// Adds to ev and only ever sets quit to true, so clearing both is up to the caller.
void WindowFrontend::HandleEvent(const SDL_Event& e, InputEvents& ev, bool& quit) {
    using PE = InputEvents::PointerEvent;
    using TE = InputEvents::TouchEvent;
    switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events made from touches are dropped here as well as by the hint, and only the
            // left button counts as the pointer.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            ev.pointer.push_back(
                {e.type == SDL_MOUSEBUTTONDOWN ? PE::Down : PE::Up,
                 WindowToLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Moves are passed on whether or not a button is held.
            ev.pointer.push_back(
                {PE::Move, WindowToLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            // SDL gives finger positions as fractions of the window: 0.5 in a window 800 wide is
            // 400, which is then converted like a mouse position.
            Vec2 p =
                WindowToLogical(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
            int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            // A move or lift of a finger whose press was not seen has no slot and is ignored.
            if (slot < 0) break;
            TE::Kind k = e.type == SDL_FINGERDOWN ? TE::Down : e.type == SDL_FINGERUP ? TE::Up : TE::Move;
            ev.touches.push_back({k, slot, p, 0});
            // Erased after the event is queued, so the Up still carries its slot and the next
            // finger may reuse it.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(e, ev);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e);
            break;
        default:
            break;
    }
}

void WindowFrontend::HandleKey(const SDL_Event& e, InputEvents& ev) {
    // Auto-repeat is left out, so a held key gives one entry in keysDown and holding F11 does not
    // flip the mode back and forth.
    if (e.key.repeat) return;
    Key k = MapKey(e.key.keysym.sym);
    if (k == Key::None) return;
    bool down = e.type == SDL_KEYDOWN;
    (down ? ev.keysDown : ev.keysUp).push_back(k);
    if (down && k == Key::F11) {
        // The desktop flag includes the plain full-screen bit, so either kind of full screen
        // counts.
        bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        // FollowOrientation leaves a full-screen window unfitted, so a turn made meanwhile is
        // caught up with here.
        if (full) FitToDisplay();
    }
    if (down && k == Key::F12) {
        char stamp[32];
        std::time_t now = std::time(nullptr);
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
        // The counter keeps apart two screenshots taken within the same second.
        std::string file =
            DataDir::File(std::string("screenshot-") + stamp + "-" + std::to_string(++shotCounter_) + ".png");
        std::string err;
        if (SaveScreenshot(file, &err))
            Log::Debug("screenshot written to " + file);
        else
            Log::Warning(err);
    }
}

void WindowFrontend::HandleWindowEvent(const SDL_Event& e) {
    if (e.window.windowID != SDL_GetWindowID(window_)) return;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            background_.SetFocused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            background_.SetFocused(true);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            background_.SetMinimised(true);
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            // Must come before the shared steps below, so that a size reported just ahead of the
            // maximising is taken back. NoteNormalRect then ignores the window while it is
            // maximised.
            NoteMaximised();
            [[fallthrough]];
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            background_.SetMinimised(false);
            NoteNormalRect();
            break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            NoteNormalRect();
            break;
        case SDL_WINDOWEVENT_RESIZED:
            // Sent only for a size the window system chose (SDL's own resizes give SIZE_CHANGED alone).
            NoteNormalRect();
            // The data fields hold the new width and height. Calling this for SIZE_CHANGED too
            // would record the sizes FitToDisplay sets as the user's.
            NoteResize(e.window.data1, e.window.data2);
            break;
        default:
            break;
    }
}

void WindowFrontend::Render() {
    FollowOrientation();
    Letterbox b = CurrentBox();
    device_->DrawFrame(b.x, b.y, b.w, b.h);
    SDL_RenderPresent(device_->renderer());
    // Logged once, after the first present, so the time includes drawing and showing that frame.
    if (!presented_) {
        presented_ = true;
        char line[64];
        std::snprintf(line, sizeof line, "first frame presented after %.0f ms", MsSinceProcessStart());
        Log::Debug(line);
    }
}

// Draws a fresh frame and reads it back without presenting it, because the back buffer's content
// is not defined after a present.
bool WindowFrontend::SaveScreenshot(const std::string& file, std::string* error) {
    FollowOrientation();
    Letterbox b = CurrentBox();
    device_->DrawFrame(b.x, b.y, b.w, b.h);
    // The size of the letterbox in output pixels, so the bars are left out and the image grows
    // with the window.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, b.w, b.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        if (error) *error = std::string("cannot make a surface for the screenshot: ") + SDL_GetError();
        return false;
    }
    SDL_Rect r{b.x, b.y, b.w, b.h};
    bool ok =
        SDL_RenderReadPixels(device_->renderer(), &r, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (!ok && error) *error = std::string("cannot read the frame back: ") + SDL_GetError();
    if (ok && IMG_SavePNG(s, file.c_str()) != 0) {
        ok = false;
        if (error) *error = "cannot write the screenshot " + file + ": " + IMG_GetError();
    }
    // Reached on success and on either failure above, so the surface is freed in each case.
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace lh
