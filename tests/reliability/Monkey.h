#pragma once
// A seeded monkey: random taps, drags, double taps, long presses, two-finger touches, button presses,
// the Back key and host callbacks, played headless into a real app. It follows the game wherever the
// input takes it and records which scenes it saw, where it got stuck, the warnings and errors by text,
// and the process memory.
//
// Two ways to play: Run() boots a fresh app at one scene for each slice of time; RunOneSession() boots
// one app at the entrance, as the game starts, and keeps it for the whole time, moving between scenes
// through the app's own buttons and, when it stays long in one scene, through the router as the app's
// back and exit buttons do.
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/reliability/AppGauges.h"

namespace lh::test {

class TestApp;

struct MonkeyReport {
    double simulatedSeconds = 0;
    int64_t frames = 0;
    int64_t actions = 0;
    std::map<std::string, double> secondsPerScene;  // simulated seconds spent in each scene
    std::map<std::string, int> warnings;            // text -> count
    std::map<std::string, int> errors;
    // "SCENE at T s (seed S)": no scene change and no accepted input for the stuck limit.
    std::vector<std::string> stuck;
    // Router requests for scenes that are not built: the loading scene stays (a listed dead end).
    std::set<std::string> deadEnds;
    long peakRssKb = 0;
    std::vector<long> rssKbAtMark;   // resident memory each time Mark() was called
    std::vector<long> heapKbAtMark;  // live heap then (-1 without a sanitizer to count it)

    // One-session runs: arrivals in each scene, routed changes the monkey asked for, the gauges at
    // every mark, and those of the first, the second and the latest arrival through the router in
    // each scene (a first visit may differ from all later ones: the entrance plays its intro cartoon
    // only once a run).
    struct Arrivals {
        int count = 0;  // arrivals through the router
        AppGauges first, second, latest;
    };
    std::map<std::string, int> visits;
    int routedChanges = 0;
    std::vector<AppGauges> marks;
    std::map<std::string, Arrivals> arrivals;
    std::string keptAtEnd;  // the objects kept across scene loads when the latest app ended

    void Merge(const MonkeyReport& o);
    std::string Summary() const;
};

class Monkey {
public:
    struct Config {
        uint64_t seed = 1;
        double stuckSeconds = 600;   // no scene change and no accepted input this long: stuck
        double deadEndSeconds = 20;  // how long to stay in a listed dead end before starting over
        bool backKey = true;         // press the Back key now and then (it opens the exit panel)
    };
    explicit Monkey(Config cfg);

    // Boots a fresh headless app, starts it at `scene` and plays for `seconds` of game time, following
    // scene changes; a dead end or a stuck state starts the scene again.
    void Run(const std::string& scene, double seconds);

    struct Journey {
        std::string entrance = "游戏入口";  // the first scene, booted as the game boots
        double seconds = 3600;              // game time of the one session
        double stayLimit = 600;             // this long in one scene: a routed change elsewhere
        double markEvery = 3600;            // gauges recorded this often
        // Where routed changes go: the scene with the least time so far comes next.
        std::vector<std::string> scenes;
        std::function<void(const AppGauges&)> onMark;  // told at each mark
    };
    // One app for the whole journey: a stuck state or a dead end is recorded and left through the
    // router, never by booting again.
    void RunOneSession(const Journey& journey);

    // Records the current resident memory as a mark (e.g. once a simulated hour).
    void Mark();
    const MonkeyReport& report() const { return report_; }

    static long ResidentKb();
    static long PeakResidentKb();
    static long LiveHeapKb();

private:
    class Session;
    Config cfg_;
    std::mt19937_64 rng_;
    MonkeyReport report_;
};

}  // namespace lh::test
