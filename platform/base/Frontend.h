#pragma once
// What the program shows and hears the user through: a window with a renderer, or nothing (headless).
// The rendering layer provides both: a window with an accelerated renderer, and a headless frontend
// that draws with a software renderer only when a screenshot is due.
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Input.h"

namespace lh {

class Frontend {
public:
    virtual ~Frontend() = default;
    // Reads window events into `ev`; sets quit when the window was closed.
    virtual void Poll(InputEvents& ev, bool& quit) = 0;
    // Draws the current frame (headless: only when a screenshot is due, see SaveScreenshot).
    virtual void Render() = 0;
    // Draws the current frame and writes it as PNG. Returns false with a message on failure.
    virtual bool SaveScreenshot(const std::string& file, std::string* error) = 0;
    virtual bool IsWindow() const = 0;
    // A window that is minimised or without the focus (the game is paused meanwhile).
    virtual bool InBackground() const { return false; }
    // Seconds between frames the caller paces the window to (the display's refresh period), or 0 when
    // presenting a frame already waits for the display.
    virtual double PacingPeriod() const { return 0; }
};

struct FrontendConfig {
    bool headless = true;
    int landscapeWidth = 1920;
    int landscapeHeight = 1080;
    // The window: full screen, a size for this run (0: the remembered or the fitted size), and the file
    // that remembers its size, place and full-screen state between runs (empty: nothing is remembered).
    bool fullscreen = false;
    int windowWidth = 0;
    int windowHeight = 0;
    std::string stateFile;
};

using FrontendFactory = std::function<std::unique_ptr<Frontend>(const FrontendConfig&, std::string* error)>;
void SetFrontendFactory(FrontendFactory f);
// A frontend for the config; headless without a registered factory gives a frontend that draws nothing.
std::unique_ptr<Frontend> CreateFrontend(const FrontendConfig& cfg, std::string* error);

}  // namespace lh
