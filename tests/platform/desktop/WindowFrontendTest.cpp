// The desktop window on SDL's dummy video driver, fed window system events through its own event path:
// going to the background pauses the game and coming back resumes it where it was; the window keeps its
// size and place in a state file that survives a damaged copy, and the size the user gives it in each
// orientation through the screen's turns and from one run to the next.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/automation/Runner.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/render/WindowFrontend.h"
#include "platform/render/WindowState.h"
#include "platform/scene/Camera.h"

namespace lh {
namespace {

namespace fs = std::filesystem;

class DummyWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("SDL_VIDEODRIVER");
        if (old) savedDriver_ = old;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string tmpl = (fs::temp_directory_path() / "lh-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        cfg_.headless = false;
        cfg_.stateFile = (dir_ / "window.json").string();
        Screen::Configure(1280, 720);
        Time::SetTimeScale(1);
        sink_ = Log::AddSink([this](LogLevel l, std::string_view t) {
            if (l == LogLevel::Warning && t.find("window state") != std::string_view::npos)
                warnings_.emplace_back(t);
        });
    }
    void TearDown() override {
        frontend_.reset();
        Log::RemoveSink(sink_);
        Time::SetTimeScale(1);
        if (savedDriver_)
            setenv("SDL_VIDEODRIVER", savedDriver_->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Open() {
        std::string err;
        frontend_ = WindowFrontend::Open(cfg_, &err);
        ASSERT_TRUE(frontend_) << err;
    }
    // Pushes a window event into SDL's queue and lets the frontend poll it, as a frame does.
    void Send(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(frontend_->window());
        e.window.event = static_cast<Uint8>(what);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        InputEvents ev;
        bool quit = false;
        frontend_->Poll(ev, quit);
    }
    // The window system resized the window to w x h, as when the user drags its frame.
    void UserResize(int w, int h) {
        SDL_SetWindowSize(frontend_->window(), w, h);
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(frontend_->window());
        e.window.event = SDL_WINDOWEVENT_RESIZED;
        e.window.data1 = w;
        e.window.data2 = h;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        Frame();
    }
    void Turn(ScreenOrientation o) {
        Screen::SetOrientation(o);
        Frame();
    }
    void Frame() {
        InputEvents ev;
        bool quit = false;
        frontend_->Poll(ev, quit);
    }
    std::pair<int, int> Size() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(frontend_->window(), &w, &h);
        return {w, h};
    }
    void WriteState(const std::string& text) { std::ofstream(cfg_.stateFile, std::ios::binary) << text; }

    fs::path dir_;
    FrontendConfig cfg_;
    std::unique_ptr<WindowFrontend> frontend_;
    std::vector<std::string> warnings_;
    std::optional<std::string> savedDriver_;
    int sink_ = 0;
};

TEST_F(DummyWindow, BackgroundPausesAndComingBackResumesAtThePreviousTimeScale) {
    using E = SDL_WindowEventID;
    struct Step {
        E event;
        bool paused;  // expected after the event
        float scale;
    };
    struct Case {
        const char* name;
        float before;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"focus lost and back",
         0.5f,
         {{SDL_WINDOWEVENT_FOCUS_LOST, true, 0}, {SDL_WINDOWEVENT_FOCUS_GAINED, false, 0.5f}}},
        {"the child had paused the game",
         0,
         {{SDL_WINDOWEVENT_FOCUS_LOST, true, 0}, {SDL_WINDOWEVENT_FOCUS_GAINED, false, 0}}},
        {"minimised, restored without the focus, then focused",
         1,
         {{SDL_WINDOWEVENT_MINIMIZED, true, 0},
          {SDL_WINDOWEVENT_FOCUS_LOST, true, 0},
          {SDL_WINDOWEVENT_RESTORED, true, 0},
          {SDL_WINDOWEVENT_FOCUS_GAINED, false, 1}}},
        {"hidden and shown while focused",
         1,
         {{SDL_WINDOWEVENT_HIDDEN, true, 0}, {SDL_WINDOWEVENT_SHOWN, false, 1}}},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.before);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(static_cast<int>(s.event));
            Send(s.event);
            EXPECT_EQ(frontend_->InBackground(), s.paused);
            EXPECT_EQ(AudioMixer::IsPaused(), s.paused);
            EXPECT_FLOAT_EQ(Time::timeScale(), s.scale);
        }
    }
    // A time scale the game sets while the window is away is kept when it comes back.
    Time::SetTimeScale(1);
    Send(SDL_WINDOWEVENT_FOCUS_LOST);
    Time::SetTimeScale(0.25f);
    Send(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
    // Events of another window change nothing.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(frontend_->window()) + 100;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    InputEvents ev;
    bool quit = false;
    frontend_->HandleEvent(e, ev, quit);
    EXPECT_FALSE(frontend_->InBackground());
}

// A remembered place comes back only where the whole window is on the display's usable area (the
// dummy display is 1024x768); one that would leave part of it off the screen, such as the place of
// a window of the other orientation's shape, gives the centred window.
TEST_F(DummyWindow, ARememberedPlaceComesBackOnlyWhereTheWholeWindowIsOnTheScreen) {
    const auto place = [this] {
        int x = 0, y = 0;
        SDL_GetWindowPosition(frontend_->window(), &x, &y);
        return std::make_pair(x, y);
    };
    WriteState(R"({"x":40,"y":30,"w":800,"h":450,"fullscreen":false,"maximised":false})");
    Open();
    EXPECT_EQ(place(), std::make_pair(40, 30));
    frontend_.reset();
    WriteState(R"({"x":600,"y":30,"w":800,"h":450,"fullscreen":false,"maximised":false})");
    Open();
    EXPECT_EQ(Size(), std::make_pair(800, 450));
    const auto [x, y] = place();
    EXPECT_EQ(x, (1024 - 800) / 2) << "centred across";
    EXPECT_TRUE(y >= 0 && y + 450 <= 768) << y;
}

TEST_F(DummyWindow, RemembersSizeAndPlaceAndADamagedCopyGivesAWarningAndTheDefault) {
    Open();
    const auto fitted = Size();
    frontend_.reset();
    auto first = WindowState::Load(cfg_.stateFile);
    ASSERT_TRUE(first) << "closing writes the state";
    EXPECT_EQ(std::make_pair(first->w, first->h), fitted);

    WriteState(R"({"x":40,"y":30,"w":800,"h":450,"fullscreen":false,"maximised":false})");
    Open();
    EXPECT_EQ(Size(), std::make_pair(800, 450));
    SDL_SetWindowSize(frontend_->window(), 900, 500);
    Send(SDL_WINDOWEVENT_SIZE_CHANGED);
    frontend_.reset();
    auto second = WindowState::Load(cfg_.stateFile);
    ASSERT_TRUE(second);
    EXPECT_EQ(std::make_pair(second->w, second->h), std::make_pair(900, 500));

    // Full screen comes back full screen, and keeps the size to return to.
    WriteState(R"({"x":40,"y":30,"w":800,"h":450,"fullscreen":true,"maximised":false})");
    Open();
    EXPECT_TRUE(SDL_GetWindowFlags(frontend_->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    frontend_.reset();
    auto full = WindowState::Load(cfg_.stateFile);
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->fullscreen);
    EXPECT_EQ(std::make_pair(full->w, full->h), std::make_pair(800, 450));

    // --window beats the remembered size and full screen for one run.
    cfg_.windowWidth = 640;
    cfg_.windowHeight = 480;
    Open();
    EXPECT_EQ(Size(), std::make_pair(640, 480));
    EXPECT_FALSE(SDL_GetWindowFlags(frontend_->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    frontend_.reset();
    cfg_.windowWidth = cfg_.windowHeight = 0;

    WriteState("{\"x\":40,\"y\":3");
    warnings_.clear();
    Open();
    EXPECT_EQ(Size(), fitted);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("is damaged"), std::string::npos) << warnings_[0];
    frontend_.reset();
    EXPECT_TRUE(WindowState::Load(cfg_.stateFile)) << "a good copy replaces the damaged one on close";
}

TEST_F(DummyWindow, KeepsTheUsersSizeOfEachOrientationThroughTurnsAndRuns) {
    using O = ScreenOrientation;
    Open();
    const auto fittedLandscape = Size();
    UserResize(900, 500);
    Turn(O::Portrait);
    const auto fittedPortrait = Size();
    EXPECT_LT(fittedPortrait.first, fittedPortrait.second) << "no portrait size of the user's yet: fitted";
    UserResize(400, 700);
    Turn(O::LandscapeLeft);
    EXPECT_EQ(Size(), std::make_pair(900, 500));
    Turn(O::Portrait);
    EXPECT_EQ(Size(), std::make_pair(400, 700));
    // The resize that comes with maximising is no size of the user's.
    UserResize(700, 724);
    Send(SDL_WINDOWEVENT_MAXIMIZED);
    frontend_.reset();

    auto saved = WindowState::Load(cfg_.stateFile);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->landscape, (WindowSize{900, 500}));
    EXPECT_EQ(saved->portrait, (WindowSize{400, 700}));
    Screen::SetOrientation(O::LandscapeLeft);
    Open();
    EXPECT_EQ(Size(), std::make_pair(900, 500)) << "the next run opens at the user's landscape size";
    Turn(O::Portrait);
    EXPECT_EQ(Size(), std::make_pair(400, 700));
    frontend_.reset();

    // A size larger than the display's usable area (the dummy display is 1024x768) is cut down to it;
    // a file of the older form keeps its size for the orientation of its shape, and fits the other.
    WriteState(R"({"x":0,"y":0,"w":600,"h":3000,"fullscreen":false,"maximised":false})");
    Screen::SetOrientation(O::Portrait);
    Open();
    EXPECT_EQ(Size().first, 600);
    EXPECT_LT(Size().second, 768);
    Turn(O::LandscapeLeft);
    EXPECT_EQ(Size(), fittedLandscape);
    // A stale report of an earlier size followed by one of the size just given is no choice of the
    // user's.
    UserResize(300, 300);
    UserResize(fittedLandscape.first, fittedLandscape.second);
    frontend_.reset();
    saved = WindowState::Load(cfg_.stateFile);
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->landscape);
    EXPECT_EQ(saved->portrait, (WindowSize{600, 3000})) << "kept as the user gave it, cut down when used";
    Screen::SetOrientation(O::LandscapeLeft);
}

TEST_F(DummyWindow, ClosingTheWindowEndsTheRunCleanlyAndKeepsItsState) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Options o;
    o.dataDir = dir_.string();
    o.startScene = "PlatformSample";
    {
        Runner run(o);
        std::string err;
        ASSERT_EQ(run.Boot(err), 0) << err;
        run.StartFirstScene();
        EXPECT_TRUE(run.Step());
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&quit), 1);
        EXPECT_FALSE(run.Step()) << "the run ends with the window";
    }
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(WindowState::Load(cfg_.stateFile));
}

// Frames in the window come at the display's refresh rate (60 Hz on this driver), each due one period
// after the last was due, so their mean period is the display's and not a little short of it.
TEST_F(DummyWindow, FramesArePacedToTheDisplaysRefreshPeriod) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Options o;
    o.dataDir = dir_.string();
    o.startScene = "PlatformSample";
    {
        Runner run(o);
        std::string err;
        ASSERT_EQ(run.Boot(err), 0) << err;
        run.StartFirstScene();
        ASSERT_TRUE(run.Step());
        ASSERT_TRUE(run.frontend()->IsWindow());
        EXPECT_NEAR(run.frontend()->PacingPeriod(), 1.0 / 60.0, 1e-6);
        constexpr int kFrames = 90;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) ASSERT_TRUE(run.Step());
        const double mean =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
            kFrames;
        EXPECT_GT(mean, 16.45);
        EXPECT_LT(mean, 17.5);
    }
    unsetenv("SDL_AUDIODRIVER");
}

TEST(WindowStateText, ReadsBackWhatItWritesAndRefusesDamagedText) {
    WindowState s{-20, 35, 1280, 720, true, false};
    std::string why;
    auto back = WindowState::FromText(s.ToText(), &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->x, -20);
    EXPECT_EQ(back->y, 35);
    EXPECT_EQ(back->w, 1280);
    EXPECT_EQ(back->h, 720);
    EXPECT_TRUE(back->fullscreen);
    EXPECT_FALSE(back->maximised);
    EXPECT_FALSE(back->landscape);
    EXPECT_FALSE(back->portrait);
    s.landscape = WindowSize{1000, 600};
    s.portrait = WindowSize{500, 900};
    back = WindowState::FromText(s.ToText(), &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->landscape, s.landscape);
    EXPECT_EQ(back->portrait, s.portrait);
    // A file from before the sizes per orientation: its size is the one of its shape.
    back =
        WindowState::FromText(R"({"x":0,"y":0,"w":700,"h":1200,"fullscreen":false,"maximised":false})", &why);
    ASSERT_TRUE(back) << why;
    EXPECT_FALSE(back->landscape);
    EXPECT_EQ(back->portrait, (WindowSize{700, 1200}));
    for (const char* bad : {"", "{", "[1,2]", "null", R"({"x":0,"y":0,"w":800})",
                            R"({"x":0,"y":0,"w":"800","h":600})", R"({"x":0,"y":0,"w":20,"h":600})",
                            R"({"x":0,"y":0,"w":800,"h":99999999999})", R"({"x":0.5,"y":0,"w":800,"h":600})",
                            "\xff\xfe\x00garbage", R"({"x":0,"y":0,"w":800,"h":600,"userSize":[800,600]})",
                            R"({"x":0,"y":0,"w":800,"h":600,"userSize":{"landscape":[800]}})",
                            R"({"x":0,"y":0,"w":800,"h":600,"userSize":{"portrait":[600,"800"]}})",
                            R"({"x":0,"y":0,"w":800,"h":600,"userSize":{"portrait":[600,20000]}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(WindowState::FromText(bad, &why));
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
}  // namespace lh
