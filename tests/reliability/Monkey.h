#pragma once
// A seeded monkey: random taps, drags, double taps, long presses, two-finger touches, button presses,
// the Back key and host callbacks, played headless into a real app. It follows the game wherever the
// input takes it and records which scenes it saw, where it got stuck, the warnings and errors by text,
// and the process memory.
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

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
