// The monkey's findings: merged over runs and printed as a summary.
#include <algorithm>
#include <sstream>

#include "tests/reliability/Monkey.h"

namespace lh::test {

// Folds a later run into this report: totals add up and lists are appended. The order of merging
// matters, because the appended marks, keptAtEnd and the latest arrivals all take `o` as the more
// recent one.
void MonkeyReport::Merge(const MonkeyReport& o) {
    simulatedSeconds += o.simulatedSeconds;
    frames += o.frames;
    actions += o.actions;
    // operator[] starts a missing key at zero, so a key found only in `o` ends up with exactly its
    // value there.
    for (auto& [k, v] : o.secondsPerScene) secondsPerScene[k] += v;
    for (auto& [k, v] : o.warnings) warnings[k] += v;
    for (auto& [k, v] : o.errors) errors[k] += v;
    stuck.insert(stuck.end(), o.stuck.begin(), o.stuck.end());
    deadEnds.insert(o.deadEnds.begin(), o.deadEnds.end());
    // A peak is a high-water mark, so the larger one is kept: 300 and 500 give 500, not 800.
    peakRssKb = std::max(peakRssKb, o.peakRssKb);
    rssKbAtMark.insert(rssKbAtMark.end(), o.rssKbAtMark.begin(), o.rssKbAtMark.end());
    heapKbAtMark.insert(heapKbAtMark.end(), o.heapKbAtMark.begin(), o.heapKbAtMark.end());
    for (auto& [k, v] : o.visits) visits[k] += v;
    routedChanges += o.routedChanges;
    if (!o.keptAtEnd.empty()) keptAtEnd = o.keptAtEnd;
    marks.insert(marks.end(), o.marks.begin(), o.marks.end());
    for (auto& [k, v] : o.arrivals) {
        // emplace leaves an existing entry alone and copies the whole record for a new scene. For
        // a scene both reports know, only the latest gauges and the count change: 3 arrivals here
        // and 2 in `o` give 5.
        auto [it, fresh] = arrivals.emplace(k, v);
        if (!fresh) {
            it->second.latest = v.latest;
            it->second.count += v.count;
        }
    }
}

std::string MonkeyReport::Summary() const {
    std::ostringstream s;
    s << "simulated " << simulatedSeconds / 3600.0 << " h, " << frames << " frames, " << actions
      << " actions\n";
    s << "scenes:\n";
    for (auto& [k, v] : secondsPerScene) {
        // The stream's default six significant digits apply, so 1234567 s prints as 1.23457e+06.
        s << "  " << k << ": " << v << " s";
        // find() is used since operator[] would insert and cannot be called in a const method; a
        // scene without a visit entry gets no count.
        if (auto it = visits.find(k); it != visits.end()) s << ", " << it->second << " visits";
        s << "\n";
    }
    if (routedChanges > 0) s << "routed changes asked by the monkey: " << routedChanges << "\n";
    s << "dead ends (router asked for a scene that is not built):";
    for (auto& d : deadEnds) s << " " << d;
    // The leading newline ends the dead-end line, which has none of its own.
    s << "\nstuck: " << stuck.size() << "\n";
    for (auto& x : stuck) s << "  " << x << "\n";
    s << "errors:\n";
    // The map orders these by text, not by count.
    for (auto& [k, v] : errors) s << "  " << v << " x " << k << "\n";
    s << "warnings:\n";
    for (auto& [k, v] : warnings) s << "  " << v << " x " << k << "\n";
    s << "peak resident memory: " << peakRssKb << " kB; at marks:";
    for (long m : rssKbAtMark) s << " " << m;
    s << " kB\nlive heap at marks:";
    for (long m : heapKbAtMark) s << " " << m;
    s << " kB\n";
    if (!marks.empty()) {
        s << "at marks:\n  " << AppGauges::Header() << "\n";
        for (const AppGauges& g : marks) s << "  " << g.Line() << "\n";
    }
    if (!keptAtEnd.empty()) s << "kept across scene loads at the end: " << keptAtEnd << "\n";
    if (!arrivals.empty()) {
        s << "first, second and latest arrival through the router in each scene:\n  " << AppGauges::Header()
          << "\n";
        for (auto& [k, v] : arrivals)
            s << "  " << v.first.Line() << "\n  " << v.second.Line() << "\n  " << v.latest.Line() << "\n";
    }
    return s.str();
}

}  // namespace lh::test
