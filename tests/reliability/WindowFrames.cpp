/*
 * Runs the program as a child process in an X11 window, turns its frame-time file and trace into
 * per-frame figures, and compares slow frames between runs. RunInWindow fills `ms` first, because
 * the game-clock starts and the in-flight flags take their length from it and share its frame
 * index. The comparison functions match frames of different runs by game time rather than by
 * index, since the same moment can fall on another frame number. They read finished runs and
 * change nothing in them.
 */
#include "tests/reliability/WindowFrames.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/base/Json.h"

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace lh::test {

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string Slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs argv with DISPLAY set, output to `log`; the exit status, or -1 when it could not start or was
// killed after `timeoutS` seconds.
int Spawn(const std::vector<std::string>& args, const std::string& display, const std::string& log,
          double timeoutS) {
    // Both variables are dropped from the inherited environment before being added, so the child
    // never finds two entries for one name.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0)
            env.emplace_back(*e);
    env.push_back("DISPLAY=" + display);
    env.push_back("SDL_VIDEODRIVER=x11");
    // These arrays only point into `args` and `env`. They are filled once `env` is complete, as a
    // further push_back could move its strings; both end with the null pointer posix_spawn
    // requires.
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in this order: stdout is opened on the log, then stderr becomes a copy of
    // it, so both share one file position and do not overwrite each other.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutS);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // After the kill a blocking wait collects the child, which would otherwise stay as a
            // zombie.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child ended by a signal has no exit status and also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

size_t WindowRun::InFlightFrames() const {
    return static_cast<size_t>(std::count(inFlight.begin(), inFlight.end(), true));
}

WindowRun RunInWindow(const WindowRunSetup& setup) {
    WindowRun run;
    const std::string frames = setup.dataDir + "/frames.txt", trace = setup.dataDir + "/trace.jsonl",
                      log = setup.dataDir + "/run.log";
    // The temporary stream closes at the end of this statement, so the config is written out
    // before the child starts.
    if (!setup.config.empty()) std::ofstream(setup.dataDir + "/config.json") << setup.config;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", setup.seconds);
    std::vector<std::string> args = {setup.program, "--seed",  "3",          "--lang",      "zh",
                                     "--seconds",   seconds,   "--data-dir", setup.dataDir, "--frame-times",
                                     frames,        "--trace", trace};
    if (!setup.script.empty()) {
        args.push_back("--script");
        args.push_back(setup.script);
    }
    // The limit leaves 120 s beyond the session for start and shutdown: a 5 s session is killed
    // after 125 s.
    const int status = Spawn(args, setup.display, log, setup.seconds + 120);
    if (status != 0) {
        run.error = "the run ended with " +
                    (status < 0 ? std::string("no exit code") : "code " + std::to_string(status)) +
                    "; its output:\n" + Slurp(log);
        return run;
    }

    std::istringstream times(Slurp(frames));
    for (std::string line; std::getline(times, line);) {
        long long f = -1;
        double ms = 0;
        // Each line's number must equal the count read so far, so a gap or a repeat ends the read:
        // after frames 0 and 1, a line for frame 3 is an error.
        if (std::sscanf(line.c_str(), "%lld %lf", &f, &ms) != 2 ||
            f != static_cast<long long>(run.ms.size())) {
            run.error = "frame times out of order at \"" + line + "\"";
            return run;
        }
        run.ms.push_back(ms);
    }
    // The game clock advances each frame by the wall time since the previous frame's start, capped at
    // 0.1 s; the first frame's step is nil.
    run.gameStart.assign(run.ms.size(), 0);
    // Frame i starts one step after frame i-1, and that step is the wall time of frame i-2. Times
    // of 250, 16, 20 and 20 ms give starts of 0, 0, 0.1 and 0.116 s, the 250 being capped.
    for (size_t i = 2; i < run.ms.size(); ++i)
        run.gameStart[i] = run.gameStart[i - 1] + std::min(run.ms[i - 2], 100.0) / 1000;

    // Requests open at each frame's start, and the frames in which one was handed over or answered.
    run.inFlight.assign(run.ms.size(), false);
    std::istringstream lines(Slurp(trace));
    // Example: requests handed over in frames 10 and 12 and answered in 15 and 20 take `open`
    // through 1, 2, 1, 0. The marks cover 10-12, 10-15 and 15-20, so 10 to 20 without a gap, both
    // ends included.
    int open = 0;
    size_t from = 0;  // frames from here on are in flight while `open` is above 0
    auto mark = [&](size_t upTo) {
        for (size_t f = from; open > 0 && f <= upTo && f < run.inFlight.size(); ++f) run.inFlight[f] = true;
    };
    for (std::string line; std::getline(lines, line);) {
        // A cheap filter before the JSON parse; the decoded text is tested again below, as the
        // words could stand elsewhere in the line.
        if (line.find("http: GET ") == std::string::npos) continue;
        auto o = Json::Parse(line);
        if (!o || !o->is_object()) continue;
        const std::string text = Json::Get(*o, "text", std::string());
        const auto f = Json::Get(*o, "f", int64_t{-1});
        if (text.rfind("http: GET ", 0) != 0 || f < 0) continue;
        const size_t frame = static_cast<size_t>(f);
        if (text.find(" handed to the network thread") != std::string::npos) {
            mark(frame);
            if (open++ == 0) from = frame;
        } else if (text.find(" answered") != std::string::npos ||
                   text.find(" failed: ") != std::string::npos ||
                   text.find(" cancelled") != std::string::npos) {
            mark(frame);
            // An ending with no counted start must not push the count below 0, or the next request
            // would go unmarked.
            open = std::max(0, open - 1);
            from = frame;
            run.answerFrame = static_cast<long>(frame);
        }
    }
    // Requests still open when the trace ends count as in flight up to the last frame.
    if (open > 0) mark(run.ms.size());
    run.ok = true;
    return run;
}

FrameStats Stats(const std::vector<double>& ms, const std::vector<bool>& pick) {
    std::vector<double> v;
    for (size_t i = 0; i < ms.size(); ++i)
        if (pick.empty() || (i < pick.size() && pick[i])) v.push_back(ms[i]);
    FrameStats s;
    s.frames = v.size();
    // No picked frame leaves all figures 0; going on would compute size() - 1 on an empty list.
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    auto at = [&](double q) {
        // The nearest rank, without interpolation: of 100 frames p99 is index 98, the second
        // slowest; of 10 it is index 9, the slowest.
        return v[std::min(v.size() - 1, static_cast<size_t>(std::floor(q * (v.size() - 1) + 0.5)))];
    };
    s.median = at(0.5);
    s.p99 = at(0.99);
    s.worst = v.back();
    return s;
}

bool SlowWithoutNetwork(const WindowRun& run, size_t i, const std::vector<WindowRun>& baselines,
                        double limitMs, double toleranceS) {
    // With a tolerance of 0.15, a slow baseline frame at 2.10 s explains a frame of `run` at 2.00
    // s. One such frame in any baseline is enough.
    for (const WindowRun& b : baselines)
        for (size_t k = 0; k < b.ms.size(); ++k)
            if (b.ms[k] > limitMs && std::abs(b.gameStart[k] - run.gameStart[i]) <= toleranceS) return true;
    return false;
}

double ChanceSlowMs(const WindowRun& run, const std::vector<WindowRun>& baselines, double limitMs,
                    double toleranceS) {
    double worst = 0;
    for (const WindowRun& b : baselines)
        for (size_t k = 0; k < b.ms.size(); ++k) {
            // A frame no slower than the worst found cannot change the result, which spares the
            // scan over `run`.
            if (b.ms[k] <= limitMs || b.ms[k] <= worst) continue;
            bool runSlowThen = false;
            for (size_t i = 0; i < run.ms.size() && !runSlowThen; ++i)
                runSlowThen =
                    run.ms[i] > limitMs && std::abs(b.gameStart[k] - run.gameStart[i]) <= toleranceS;
            if (!runSlowThen) worst = b.ms[k];
        }
    return worst;
}

long UnexplainedSlowFrame(const WindowRun& run, const std::vector<WindowRun>& baselines, double limitMs,
                          double ceilingMs, double toleranceS) {
    // With a limit of 20 and a ceiling of 35, a 30 ms frame passes, and one of 40 ms is returned
    // unless a baseline has a frame over 20 near that moment. A ceiling below the limit is raised
    // to it.
    ceilingMs = std::max(ceilingMs, limitMs);
    for (size_t i = 0; i < run.ms.size(); ++i)
        if (run.inFlight[i] && run.ms[i] > ceilingMs &&
            !SlowWithoutNetwork(run, i, baselines, limitMs, toleranceS))
            return static_cast<long>(i);
    return -1;
}

}  // namespace lh::test
