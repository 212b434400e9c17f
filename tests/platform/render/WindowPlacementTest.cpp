// Where the desktop window goes: the placement rule on its own, and the real window on a virtual X
// display of a laptop's and a desktop's size, read back from the window system.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "platform/render/Letterbox.h"
#include "platform/render/WindowFrontend.h"
#include "platform/scene/Camera.h"
#include "tests/support/VirtualDisplay.h"

namespace lh {
namespace {

bool FrameInside(const WindowRect& r, const WindowBorders& b, const WindowRect& area) {
    return r.x - b.left >= area.x && r.y - b.top >= area.y && r.x + r.w + b.right <= area.x + area.w &&
           r.y + r.h + b.bottom <= area.y + area.h;
}

TEST(PlaceWindow, LargestOfTheScreensShapeWhoseFrameFitsTheUsableArea) {
    struct Case {
        const char* name;
        WindowRect area;
        WindowBorders borders;
        int prefW, prefH;
        WindowRect expected;
    };
    const Case cases[] = {
        {"landscape fits as it is", {0, 0, 1920, 1080}, {}, 1280, 720, {320, 180, 1280, 720}},
        {"portrait on a desktop", {0, 0, 1920, 1080}, {}, 720, 1280, {656, 0, 607, 1080}},
        {"portrait on a laptop", {0, 0, 1366, 768}, {}, 720, 1280, {467, 0, 432, 768}},
        {"title bar and a top panel", {0, 27, 1366, 741}, {30, 2, 2, 2}, 720, 1280, {484, 57, 398, 709}},
        {"landscape on a laptop with frame",
         {0, 0, 1366, 768},
         {37, 1, 1, 1},
         1280,
         720,
         {43, 42, 1280, 720}},
        {"landscape wider than the area", {0, 0, 1024, 768}, {30, 0, 0, 0}, 1280, 720, {0, 111, 1024, 576}},
        {"second display to the right", {1920, 0, 1366, 768}, {}, 720, 1280, {2387, 0, 432, 768}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowRect r = PlaceWindow(c.area, c.borders, c.prefW, c.prefH);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
        EXPECT_TRUE(FrameInside(r, c.borders, c.area));
        // The shape is kept to within the pixel lost by rounding down.
        EXPECT_NEAR(static_cast<double>(r.w) / r.h, static_cast<double>(c.prefW) / c.prefH, 2.0 / r.h);
    }
    // An area the frame alone fills still gives a window somewhere sensible, never a negative size.
    WindowRect tiny = PlaceWindow({0, 0, 20, 20}, {30, 0, 0, 0}, 720, 1280);
    EXPECT_GT(tiny.w, 0);
    EXPECT_GT(tiny.h, 0);
}

// A user's size is kept where it fits; a side that does not is cut down to the usable area.
TEST(PlaceWindow, AUsersSizeIsCutDownToTheUsableArea) {
    const struct {
        const char* name;
        WindowRect area;
        WindowBorders borders;
        int w, h;
        WindowRect expected;
    } clips[] = {
        {"fits as it is", {0, 0, 1920, 1080}, {30, 2, 2, 2}, 500, 500, {710, 304, 500, 500}},
        {"too tall for a laptop", {0, 27, 1366, 741}, {30, 2, 2, 2}, 600, 1000, {383, 57, 600, 709}},
        {"too wide and too tall", {1920, 0, 1024, 768}, {}, 3000, 3000, {1920, 0, 1024, 768}},
    };
    for (const auto& c : clips) {
        SCOPED_TRACE(c.name);
        WindowRect r = ClipWindow(c.area, c.borders, c.w, c.h);
        EXPECT_EQ(std::vector<int>({r.x, r.y, r.w, r.h}),
                  std::vector<int>({c.expected.x, c.expected.y, c.expected.w, c.expected.h}));
        EXPECT_TRUE(FrameInside(r, c.borders, c.area));
    }
}

// Runs a command (fixed text, no outside input) and returns what it printed, or nothing on failure.
std::optional<std::string> Output(const std::string& command) {
    FILE* p = popen(("timeout 5 " + command + " 2>/dev/null").c_str(), "r");
    if (!p) return std::nullopt;
    std::string out;
    char buf[256];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    return pclose(p) == 0 ? std::optional<std::string>(out) : std::nullopt;
}

bool OnPath(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The window's client area as the X server has it.
std::optional<WindowRect> GeometryOf(const std::string& windowId) {
    auto out = Output("xdotool getwindowgeometry --shell " + windowId);
    if (!out) return std::nullopt;
    WindowRect r;
    std::istringstream in(*out);
    for (std::string line; std::getline(in, line);) {
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string k = line.substr(0, eq);
        int v = std::atoi(line.c_str() + eq + 1);
        if (k == "X") r.x = v;
        if (k == "Y") r.y = v;
        if (k == "WIDTH") r.w = v;
        if (k == "HEIGHT") r.h = v;
    }
    return r;
}

class WindowOnDisplay : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool") || !OnPath("timeout"))
            GTEST_SKIP() << "needs Xvfb, xdotool and timeout";
        auto [w, h] = GetParam();
        display_ = std::make_unique<test::VirtualDisplay>(w, h);
        if (display_->name().empty()) GTEST_SKIP() << "the virtual display did not start";
        for (const char* name : {"DISPLAY", "SDL_VIDEODRIVER"})
            savedEnv_.emplace_back(
                name, std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
        setenv("DISPLAY", display_->name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        Log::SetStderrEnabled(false);
        Screen::Configure(1280, 720);
        std::string err;
        frontend_ = WindowFrontend::Open(&err);
        ASSERT_TRUE(frontend_) << err;
        SDL_SetWindowTitle(frontend_->window(), ("placement-" + display_->name()).c_str());
        auto ids = Output("xdotool search --sync --name 'placement-" + display_->name() + "'");
        ASSERT_TRUE(ids) << "the window is not on the display";
        windowId_ = ids->substr(0, ids->find('\n'));
    }
    void TearDown() override {
        frontend_.reset();
        Screen::Configure(1280, 720);
        for (const auto& [name, value] : savedEnv_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        display_.reset();
        Log::SetStderrEnabled(true);
    }
    // Runs frames until the server reports the size SDL asked for (or three seconds pass).
    WindowRect Settled() {
        std::optional<WindowRect> r;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < deadline) {
            Frame();
            int w = 0, h = 0;
            SDL_GetWindowSize(frontend_->window(), &w, &h);
            r = GeometryOf(windowId_);
            if (r && r->w == w && r->h == h) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_TRUE(r) << "no geometry from the window system";
        return r.value_or(WindowRect{});
    }
    void Frame() {
        InputEvents ev;
        bool quit = false;
        frontend_->Poll(ev, quit);
        frontend_->Render();
    }
    void ExpectOnScreen(const char* what) {
        SCOPED_TRACE(what);
        WindowRect r = Settled();
        WindowBorders b;
        SDL_GetWindowBordersSize(frontend_->window(), &b.top, &b.left, &b.bottom, &b.right);
        auto [sw, sh] = GetParam();
        EXPECT_TRUE(FrameInside(r, b, {0, 0, sw, sh}))
            << "frame at " << r.x - b.left << "," << r.y - b.top << " size " << r.w + b.left + b.right << "x"
            << r.h + b.top + b.bottom << " on a " << sw << "x" << sh << " screen";
        // The window has the screen's shape, as large as fits up to the logical size.
        double want = static_cast<double>(Screen::width()) / Screen::height();
        EXPECT_NEAR(static_cast<double>(r.w) / r.h, want, 0.01);
        EXPECT_TRUE(r.w == Screen::width() || r.h + b.top + b.bottom == sh || r.w + b.left + b.right == sw)
            << r.w << "x" << r.h;
    }
    std::unique_ptr<test::VirtualDisplay> display_;
    std::unique_ptr<WindowFrontend> frontend_;
    std::string windowId_;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
};

TEST_P(WindowOnDisplay, StaysOnTheScreenInBothOrientationsAndKeepsAUsersSize) {
    ExpectOnScreen("landscape at start");
    Screen::SetOrientation(ScreenOrientation::Portrait);
    ExpectOnScreen("turned to portrait");
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    ExpectOnScreen("turned back to landscape");

    // The user makes the window square: it stays as they left it, frame after frame.
    ASSERT_TRUE(Output("xdotool windowsize --sync " + windowId_ + " 500 500"));
    for (int i = 0; i < 10; ++i) Frame();
    WindowRect user = Settled();
    EXPECT_EQ(user.w, 500);
    EXPECT_EQ(user.h, 500);
    // The next turn fits the window to the screen (the user gave it no portrait size), and the turn
    // back gives the user's square again.
    Screen::SetOrientation(ScreenOrientation::Portrait);
    ExpectOnScreen("turned to portrait after a user's resize");
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    WindowRect back = Settled();
    EXPECT_EQ(back.w, 500);
    EXPECT_EQ(back.h, 500);
}

// A virtual display has no GPU behind it: its OpenGL could only rasterise in software, on a rasteriser
// of its own loaded into the process, so the window draws with SDL's software renderer.
TEST_P(WindowOnDisplay, DrawsInSoftwareWhereOpenGlWouldBeSoftwareToo) {
    if (std::getenv("SDL_RENDER_DRIVER")) GTEST_SKIP() << "SDL_RENDER_DRIVER chooses the renderer";
    EXPECT_EQ(frontend_->RendererName(), "software");
    // Without a graphics device the OpenGL libraries are never loaded at all.
    if (!std::filesystem::exists("/dev/dri")) {
        std::ifstream maps("/proc/self/maps");
        std::string line;
        while (std::getline(maps, line)) EXPECT_EQ(line.find("libLLVM"), std::string::npos) << line;
    }
    ExpectOnScreen("drawn in software");
}

INSTANTIATE_TEST_SUITE_P(Displays, WindowOnDisplay,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{1366, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace lh
