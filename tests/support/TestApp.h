#pragma once
// Headless test fixture over the same machinery as the automation options: boots in a temporary data
// folder with a seed, loads scenes, runs frames, presses and drags at world or screen points, and
// captures the log and the trace.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/Runner.h"
#include "platform/base/Input.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"

namespace lh::test {

struct LogLine {
    LogLevel level;
    std::string text;
};

class TestApp {
public:
    struct Config {
        uint64_t seed = 1;
        bool drawSeed = false;  // run as without --seed: the run draws its own
        // The run's --lang; tests run in Chinese unless they ask otherwise ("" takes the system's).
        std::string lang = "zh";
        std::string script;    // script text, optional
        bool appHooks = true;  // install the app's start-up hooks (services for --start-scene)

        // The platform alone, without the app's start-up hooks.
        static Config PlatformOnly() {
            Config c;
            c.appHooks = false;
            return c;
        }
    };
    TestApp();
    explicit TestApp(Config cfg);
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    // Loads a scene as the run's first scene (through the app's start-up when installed).
    void Start(const std::string& scene);
    // Replaces the current scene at once (as a direct load, without waiting for a frame).
    void Frames(int n = 1);
    void Seconds(double s);
    // Runs frames until pred is true or the limit passes; returns whether pred became true.
    bool RunUntil(const std::function<bool()>& pred, double maxSeconds = 30);

    // Pointer input applied in the next frame.
    void Down(Vec2 world);
    void Move(Vec2 world);
    void Up(Vec2 world);
    void DownScreen(Vec2 px);
    void MoveScreen(Vec2 px);
    void UpScreen(Vec2 px);
    // Down in one frame, up in the next.
    void Tap(Vec2 world);
    // Down and up at the centre of the active object of that name (UI or world); false when none.
    bool Click(const std::string& name);
    void Drag(Vec2 fromWorld, Vec2 toWorld, int frames = 10);
    void Touch(InputEvents::TouchEvent::Kind kind, int finger, Vec2 world, int taps = 0);
    void Key(lh::Key k);

    GameObject* Find(const std::string& name) const;
    // Also finds inactive objects.
    GameObject* FindAny(const std::string& name) const;

    const std::vector<LogLine>& Logs() const { return logs_; }
    bool HasLog(const std::string& text) const;
    int CountLog(const std::string& text) const;
    const std::vector<std::string>& TraceLines() const { return trace_; }
    // Trace lines containing every one of the fragments.
    std::vector<std::string> TraceWith(const std::vector<std::string>& fragments) const;
    void ClearCaptures();

    const std::string& DataDir() const { return dataDir_; }
    Runner& runner() { return *runner_; }
    Engine& engine() { return runner_->engine(); }

private:
    void Boot(Config cfg);
    std::unique_ptr<Runner> runner_;
    std::string dataDir_;
    int logSink_ = 0;
    int traceListener_ = 0;
    std::vector<LogLine> logs_;
    std::vector<std::string> trace_;
};

// A fresh, empty temporary folder removed at the end of the test.
std::string MakeTempDir(const std::string& prefix = "lh-test");

}  // namespace lh::test
