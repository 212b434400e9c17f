#pragma once
// The program run in a real window on a virtual display with --frame-times and --trace: each frame's
// wall time, and which frames had an HTTP request in flight (from the network service's debug lines in
// the trace, "http: GET ... handed to the network thread" up to the frame that picked up its answer).
#include <cstddef>
#include <string>
#include <vector>

namespace lh::test {

struct WindowRunSetup {
    std::string program;  // the littlehelpers binary
    std::string display;  // ":N"
    std::string dataDir;  // made fresh by the caller; config.json goes here
    std::string config;   // config.json text, or empty for none
    std::string script;   // --script file, or empty
    double seconds = 5;
};

struct WindowRun {
    bool ok = false;
    std::string error;              // why the run gave no figures (exit status, its output)
    std::vector<double> ms;         // each frame's wall time, by frame index
    std::vector<double> gameStart;  // each frame's start on the game clock, in seconds
    std::vector<bool> inFlight;     // a request was in flight during the frame
    long answerFrame = -1;          // the frame that picked up the last answer (-1: none came)
    size_t InFlightFrames() const;
};

WindowRun RunInWindow(const WindowRunSetup& setup);

struct FrameStats {
    size_t frames = 0;
    double median = 0, p99 = 0, worst = 0;
};

// Figures of the frames that `pick` selects (all when empty).
FrameStats Stats(const std::vector<double>& ms, const std::vector<bool>& pick = {});

// Whether a frame of one of the `baselines` (runs of the same session without any request) over
// `limitMs` starts within `toleranceS` game seconds of frame `i` of `run`: the same moment of the session
// is slow without network (first-frame and scene-change work, pictures drawn for the first time, or a
// busy machine at that moment).
bool SlowWithoutNetwork(const WindowRun& run, size_t i, const std::vector<WindowRun>& baselines,
                        double limitMs, double toleranceS = 0.15);

// The busy machine's share: the slowest frame of the `baselines` over `limitMs` at a moment where `run`
// has no frame over it, so slow by chance rather than by what the session does then (0 when none).
double ChanceSlowMs(const WindowRun& run, const std::vector<WindowRun>& baselines, double limitMs,
                    double toleranceS = 0.15);

// A frame of `run` in flight over `ceilingMs` (at least `limitMs`) that no baseline explains (see
// SlowWithoutNetwork, with `limitMs`): its index, or -1 when there is none.
long UnexplainedSlowFrame(const WindowRun& run, const std::vector<WindowRun>& baselines, double limitMs,
                          double ceilingMs, double toleranceS = 0.15);

}  // namespace lh::test
