// The desktop window on SDL's dummy video driver, fed window system events through its own event path:
// going to the background pauses the game and coming back resumes it where it was; the window keeps its
// size and place in a state file that survives a damaged copy.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioMixer.h"
#include "platform/automation/Runner.h"
#include "platform/render/WindowFrontend.h"
#include "platform/render/WindowState.h"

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
    for (const char* bad :
         {"", "{", "[1,2]", "null", R"({"x":0,"y":0,"w":800})", R"({"x":0,"y":0,"w":"800","h":600})",
          R"({"x":0,"y":0,"w":20,"h":600})", R"({"x":0,"y":0,"w":800,"h":99999999999})",
          R"({"x":0.5,"y":0,"w":800,"h":600})", "\xff\xfe\x00garbage"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(WindowState::FromText(bad, &why));
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
}  // namespace lh
