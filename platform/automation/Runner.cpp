#include "platform/automation/Runner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/automation/Dump.h"
#include "platform/base/Boot.h"
#include "platform/base/DataDir.h"
#include "platform/base/Log.h"
#include "platform/base/MemoryStats.h"
#include "platform/base/Profiler.h"
#include "platform/base/Random.h"
#include "platform/base/Resources.h"
#include "platform/base/Time.h"
#include "platform/base/Trace.h"
#include "platform/net/Http.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneManager.h"

namespace lh {

Runner::Runner(Options opts) : opts_(std::move(opts)) {
    current_ = this;
}

Runner::~Runner() {
    // booted_ is set once PlatformBoot has succeeded, so a run that failed before that has no
    // platform to shut down and skips this block.
    if (booted_) {
        if (hooks_.beforeShutdown) hooks_.beforeShutdown();
        // The hook's function holds this Runner's pointer, so it is taken out while the engine and
        // the members it uses still exist.
        if (engine_ && inputHook_) engine_->RemoveHook(inputHook_);
        engine_.reset();
        frontend_.reset();
        PlatformShutdown();
        Trace::Close();
        Time::StartDeviceClock(false);
    }
    if (frameTimes_) std::fclose(frameTimes_);
    Profiler::Enable(false);
    // A newer Runner may have taken the pointer since, and ending the older one must not clear it.
    if (current_ == this) current_ = nullptr;
}

void Runner::ReportSeed() const {
    Trace::SetClock(0, 0);  // the run's first line, before the engine's clock starts
    const std::string n = std::to_string(opts_.seed);
    // Seeds above the largest signed 64-bit number are written as text.
    TraceValue v = opts_.seed <= static_cast<uint64_t>(INT64_MAX)
                       ? TraceValue(static_cast<int64_t>(opts_.seed))
                       : TraceValue(n);
    Trace::Emit("seed", {{"seed", v}, {"given", opts_.hasSeed}});
    Log::Debug(opts_.hasSeed ? "seed " + n + " (given)"
                             : "seed " + n + " (drawn; replay this run with --seed " + n + ")");
}

int Runner::Boot(std::string& error) {
    Log::SetVerbose(opts_.verbose);
    // Without --seed the run draws its own seed; it is logged and traced so the run can be replayed.
    if (!opts_.hasSeed) opts_.seed = Random::EntropySeed();
    Random::InitState(opts_.seed);

    std::string dir = opts_.dataDir.empty() ? DataDir::Default() : opts_.dataDir;
    if (!DataDir::Set(dir, &error)) return 2;
    if (!opts_.assetDir.empty()) {
        if (!std::filesystem::is_directory(opts_.assetDir)) {
            error = "the asset folder " + opts_.assetDir + " does not exist";
            return 2;
        }
        Resources::SetAssetDir(opts_.assetDir);
    }
    if (!opts_.traceFile.empty() && !Trace::Open(opts_.traceFile, &error)) return 2;
    ReportSeed();

    if (!opts_.scriptFile.empty()) {
        auto text = ReadWholeFile(opts_.scriptFile);
        if (!text) {
            error = "cannot read the script " + opts_.scriptFile;
            return 2;
        }
        std::vector<ScriptEvent> events;
        auto res = ParseScript(*text, events);
        if (!res.ok) {
            error = opts_.scriptFile + ": " + res.error;
            return 2;
        }
        script_ = std::make_unique<ScriptPlayer>(std::move(events));
    }

    if (!opts_.frameTimesFile.empty()) {
        frameTimes_ = std::fopen(opts_.frameTimesFile.c_str(), "w");
        if (!frameTimes_) {
            error = "cannot write the frame times to " + opts_.frameTimesFile;
            return 2;
        }
    }
    Profiler::Enable(opts_.profile);
    MemoryStats::EnableDetail(opts_.profile);

    FrontendConfig fc;
    fc.headless = opts_.headless;
    fc.fullscreen = opts_.fullscreen;
    fc.windowWidth = opts_.windowWidth;
    fc.windowHeight = opts_.windowHeight;
    fc.stateFile = DataDir::File("window.json");
    Screen::Configure(opts_.headless ? 1920 : 1280, opts_.headless ? 1080 : 720);
    Camera::main().Reset();
    Input::Reset();
    Time::SetTimeScale(1);

    Engine::Config ec;
    ec.headless = opts_.headless;
    engine_ = std::make_unique<Engine>(ec);
    Time::StartDeviceClock(opts_.headless);

    BootContext bc;
    bc.headless = opts_.headless;
    bc.dataDir = DataDir::Get();
    bc.assetDir = Resources::AssetDir();
    if (!PlatformBoot(bc, &error)) return 2;
    booted_ = true;

    frontend_ = CreateFrontend(fc, &error);
    if (!frontend_) return 2;

    inputHook_ = engine_->AddHook(Phase::Input, [this] {
        ProfileScope prof(ProfSystem::Input);
        InputEvents ev = std::move(pendingWindow_);
        pendingWindow_ = {};
        if (script_) script_->Collect(Time::unscaledTime(), ev, hooks_.host);
        for (auto& p : injected_.pointer) ev.pointer.push_back(p);
        for (auto& t : injected_.touches) ev.touches.push_back(t);
        for (auto k : injected_.keysDown) ev.keysDown.push_back(k);
        for (auto k : injected_.keysUp) ev.keysUp.push_back(k);
        injected_ = {};
        Input::BeginFrame(ev, Time::unscaledTime());
        PlatformPoll();
    });
    if (script_) script_->ApplyPrefs(hooks_.pref);
    if (hooks_.afterBoot) hooks_.afterBoot(opts_);
    dumpsDone_.assign(opts_.dumps.size(), false);
    shotsDone_.assign(opts_.screenshots.size(), false);
    return 0;
}

void Runner::StartFirstScene() {
    // A hook replaces the default completely: startScene then matters only if the hook reads it
    // from the options. With neither, no scene is started here.
    if (hooks_.startFirstScene) {
        hooks_.startFirstScene(opts_);
    } else if (!opts_.startScene.empty()) {
        SceneManager::StartFirstScene(opts_.startScene);
    }
}

void Runner::DueOutputs(double t) {
    for (size_t i = 0; i < opts_.dumps.size(); ++i) {
        // An output comes due on the first frame whose clock reaches its time. The small slack
        // absorbs rounding, since a sum of sixty steps of 1/60 may end just below 1.
        if (dumpsDone_[i] || t + 1e-9 < opts_.dumps[i].t) continue;
        // Marked before writing, so a file that cannot be written is reported once and not tried
        // again on every later frame.
        dumpsDone_[i] = true;
        std::string text = DumpScene(t);
        FILE* f = std::fopen(opts_.dumps[i].file.c_str(), "w");
        if (!f) {
            Log::Error("cannot write the dump " + opts_.dumps[i].file);
            continue;
        }
        // Text may sit in the stream's buffer until fclose, so a write error can first show there
        // and its result counts as well.
        bool written = std::fputs(text.c_str(), f) != EOF && std::fputc('\n', f) != EOF;
        if (std::fclose(f) != 0) written = false;
        if (!written) Log::Error("cannot write the dump " + opts_.dumps[i].file + " (a full disk?)");
    }
    for (size_t i = 0; i < opts_.screenshots.size(); ++i) {
        if (shotsDone_[i] || t + 1e-9 < opts_.screenshots[i].t) continue;
        shotsDone_[i] = true;
        ProfileScope prof(ProfSystem::Drawing);
        std::string err;
        if (!frontend_->SaveScreenshot(opts_.screenshots[i].file, &err)) Log::Error(err);
    }
}

bool Runner::Step() {
    if (quit_) return false;
    using Clock = std::chrono::steady_clock;
    static thread_local Clock::time_point last = Clock::now();
    const auto frameStart = Clock::now();
    if (Profiler::Enabled()) Profiler::BeginFrame();
    // The frame's account closes however the frame ends; a window closed before the frame ran has none.
    struct FrameEnd {
        Runner& r;
        Clock::time_point start;
        bool ran = false;
        ~FrameEnd() {
            if (!ran) return;
            if (Profiler::Enabled()) Profiler::EndFrame();
            if (r.frameTimes_)
                std::fprintf(r.frameTimes_, "%lld %.3f\n", static_cast<long long>(r.framesRun_++),
                             std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    } frameEnd{*this, frameStart};
    double dt = 1.0 / 60.0;
    if (!opts_.headless) {
        bool closed = false;
        {
            ProfileScope prof(ProfSystem::Input);
            frontend_->Poll(pendingWindow_, closed);
        }
        if (closed) return false;
        auto now = Clock::now();
        dt = std::chrono::duration<double>(now - last).count();
        last = now;
    }
    // The virtual clock of a headless run never runs ahead of the network: a request in flight holds the
    // frame until its answer is there (or the wait's cap ends it), and the frame's poll picks it up.
    if (opts_.headless) Http::AwaitInFlight(opts_.netWait);
    {
        ProfileScope prof(ProfSystem::Scripts);
        engine_->Frame(dt);
    }
    frameEnd.ran = true;
    double t = Time::unscaledTime();
    DueOutputs(t);
    if (frontend_->IsWindow()) {
        ProfileScope prof(ProfSystem::Drawing);
        frontend_->Render();
    }
    if (opts_.seconds >= 0 && Time::unscaledTime() + Time::unscaledDeltaTime() >= opts_.seconds - 1e-9)
        return false;
    if (quit_) return false;
#ifndef __EMSCRIPTEN__  // the page's frames come from the browser, which paces them itself
    if (!opts_.headless) Pace();
#endif
    return true;
}

void Runner::Pace() {
    // In step with the display: where presenting does not wait for it, frames are paced to its refresh
    // period, each due one period after the last was due (not after it ended), so the rate is the
    // display's and a late frame is made up by the next. 10 frames a second in the background: the game
    // stands still then, and a paused game should not keep a core busy.
    using Clock = std::chrono::steady_clock;
    const double seconds = frontend_->InBackground() ? 0.1 : frontend_->PacingPeriod();
    const auto now = Clock::now();
    if (seconds <= 0) {
        nextFrame_ = now;
        return;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    if (nextFrame_ == Clock::time_point{}) nextFrame_ = now;
    nextFrame_ += period;
    // More than a frame behind (a long frame, a stop in a debugger): start again from now rather than
    // running frames back to back to catch up.
    if (nextFrame_ + period < now) nextFrame_ = now;
    if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
}

int Runner::Run() {
    while (Step())
        if (opts_.profile) MemoryStats::Sample();
    if (opts_.profile) {
        // Beside a trace on standard output, the tables go to standard error.
        FILE* out = opts_.traceFile == "-" ? stderr : stdout;
        std::fputs(Profiler::Report().c_str(), out);
        std::fputs(MemoryStats::Report().c_str(), out);
        std::fflush(nullptr);
    }
    // 1 means that output was lost, as distinct from the 2 that Boot returns for bad input.
    return OutputsWritten() ? 0 : 1;
}

bool Runner::OutputsWritten() {
    // A run whose trace or frame times were cut short (a full disk, a closed pipe) must not end as a
    // success: whoever reads them would take a partial record for the whole run.
    bool ok = true;
    if (!opts_.traceFile.empty() && !Trace::Flush()) {
        Log::Error("cannot write the trace file " + opts_.traceFile + ": lines were lost (a full disk?)");
        ok = false;
    }
    // Step ignores what fprintf returns, so an earlier failed write shows only in the stream's
    // error flag, which stays set even when this flush succeeds.
    if (frameTimes_ && (std::fflush(frameTimes_) != 0 || std::ferror(frameTimes_))) {
        Log::Error("cannot write the frame times to " + opts_.frameTimesFile +
                   ": lines were lost (a full disk?)");
        ok = false;
    }
    return ok;
}

}  // namespace lh
