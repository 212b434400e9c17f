#pragma once
// Command-line options of the game binary (also the automation interface of tests and CI).
#include <string>
#include <utility>
#include <vector>

namespace lh {

struct TimedFile {
    double t = 0;
    std::string file;
};

struct Options {
    bool headless = false;
    double seconds = -1;  // < 0: run until quit
    bool hasSeed = false;
    uint64_t seed = 0;  // after Runner::Boot: the run's seed, given or drawn
    std::string dataDir;
    std::string assetDir;
    std::string startScene;
    std::string lang;  // "zh", "en" or empty
    std::string scriptFile;
    std::string traceFile;
    std::vector<TimedFile> dumps;
    std::vector<TimedFile> screenshots;
    double netWait = 10;  // headless: the longest wall time a request in flight holds the next frame
    bool verbose = false;
    bool help = false;
    bool version = false;
    // The window: full screen, and a size for this run (0: the remembered or the fitted size).
    bool fullscreen = false;
    int windowWidth = 0;
    int windowHeight = 0;
    // At the end of the run, print each system's share of the frame cost (median and p99).
    bool profile = false;
    // Each frame's wall time, one line a frame.
    std::string frameTimesFile;
};

// The program's version, as --version prints it.
const char* ProgramVersion();

// Returns 0 on success; 2 with a message in `error` on a bad command line.
int ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
std::string UsageText();

}  // namespace lh
