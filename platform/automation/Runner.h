#pragma once
// One run of the program: boots the platform from options, plays the script, writes trace, dumps and
// screenshots, and drives frames (headless as fast as possible, or in the window in real time).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/Options.h"
#include "platform/automation/Script.h"
#include "platform/base/Frontend.h"
#include "platform/scene/Engine.h"

namespace lh {

class Runner {
public:
    // Layers above the platform plug in here (app/ sets them before Boot).
    struct Hooks {
        // Creates the long-lived services and loads the first scene (default: loads startScene).
        std::function<void(const Options&)> startFirstScene;
        // A host callback from the script ("host METHOD [TEXT]").
        ScriptPlayer::HostHandler host;
        // A "pref" line of the script, applied before the first scene.
        ScriptPlayer::PrefHandler pref;
        // Called once after the platform booted, before the first scene.
        std::function<void(const Options&)> afterBoot;
        // Called before the platform shuts down.
        std::function<void()> beforeShutdown;
    };

    explicit Runner(Options opts);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    void SetHooks(Hooks h) { hooks_ = std::move(h); }
    const Hooks& hooks() const { return hooks_; }
    // Returns 0, or an exit code (2 for bad input) with a message in `error`.
    int Boot(std::string& error);
    // Starts the first scene through the hooks.
    void StartFirstScene();
    // One frame. Returns false when the run is over (seconds reached, window closed, quit requested).
    bool Step();
    // Steps until the run is over; returns the exit code.
    int Run();
    // Asks the run to end after the current frame (the host's exit).
    void RequestQuit() { quit_ = true; }
    // Headless: the longest wall time a request in flight may hold the next frame (--net-wait).
    void SetNetWait(double seconds) { opts_.netWait = seconds; }

    Engine& engine() { return *engine_; }
    Frontend* frontend() { return frontend_.get(); }
    // After Boot, `seed` is the run's seed: the one given with --seed (`hasSeed`) or the one drawn.
    const Options& options() const { return opts_; }
    // Input that tests add for the next frame.
    InputEvents& NextInput() { return injected_; }

    static Runner* Current() { return current_; }

private:
    void ReportSeed() const;
    void DueOutputs(double t);
    bool OutputsWritten();
    // Waits until the next frame is due in the window.
    void Pace();
    Options opts_;
    Hooks hooks_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Frontend> frontend_;
    std::unique_ptr<ScriptPlayer> script_;
    InputEvents injected_;
    InputEvents pendingWindow_;
    int inputHook_ = 0;
    bool quit_ = false;
    bool booted_ = false;
    std::vector<bool> dumpsDone_, shotsDone_;
    FILE* frameTimes_ = nullptr;  // --frame-times
    int64_t framesRun_ = 0;
    std::chrono::steady_clock::time_point nextFrame_{};  // when the next window frame is due
    static inline Runner* current_ = nullptr;
};

}  // namespace lh
