/*
 * Keeps a running byte count for each kind of buffer and sets it beside what the kernel and the
 * allocator report. Add moves a counter and its own maximum; Sample copies the counters and
 * process figures whenever the resident size exceeds the largest sampled before. Report prints the
 * present state next to that copy, so its last column stays at zero until Sample has run. The
 * counters share one plain State without a lock, so calls must not overlap between threads.
 */
#include "platform/base/MemoryStats.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

namespace lh {

namespace {
// peak holds each kind's own maximum, which may come from different moments; atPeakRss holds the
// counters of one single moment. The peaks therefore need not add up to anything the process held
// at once.
struct State {
    MemoryStats::Split now{};
    MemoryStats::Split peak{};
    MemoryStats::Split atPeakRss{};
    double peakRssMb = 0;
    MemoryStats::Process atPeak;
};
State& S() {
    static State s;
    return s;
}

double Mb(int64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Resident size in MB from /proc/self/statm (pages).
double RssMb() {
    std::ifstream in("/proc/self/statm");
    long long size = 0, resident = 0;
    // The first two fields are total and resident pages: 25600 resident pages of 4096 bytes are
    // 100 MB. A failed read gives 0, which Sample never takes for a new peak.
    if (!(in >> size >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The most the process has been resident, from /proc/self/status.
double PeakRssMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    // The figure is in kB and follows the six characters of the label; strtod skips the blanks
    // before it and stops at the unit. 204800 kB gives 200 MB.
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}
}  // namespace

void MemoryStats::Add(MemKind k, int64_t bytes) {
    auto i = static_cast<size_t>(k);
    auto& s = S();
    s.now[i] += bytes;
    // Taken after the change, so a negative amount from Sub leaves the maximum alone: +100, +50,
    // -120 ends with 30 now and a peak of 150.
    s.peak[i] = std::max(s.peak[i], s.now[i]);
}

int64_t MemoryStats::Bytes(MemKind k) {
    return S().now[static_cast<size_t>(k)];
}

int64_t MemoryStats::Peak(MemKind k) {
    return S().peak[static_cast<size_t>(k)];
}

const char* MemoryStats::Name(MemKind k) {
    switch (k) {
        case MemKind::PictureTextures:
            return "picture textures";
        case MemKind::PictureFiles:
            return "picture files";
        case MemKind::TextTextures:
            return "text textures";
        case MemKind::FontCaches:
            return "fonts and glyph caches";
        case MemKind::AudioSamples:
            return "decoded sound";
        case MemKind::FrameSurface:
            return "off-screen frame";
        case MemKind::Count:
            break;
    }
    return "?";
}

void MemoryStats::EnableDetail(bool on) {
    detail_ = on;
}

int64_t MemoryStats::HeapInUse() {
    struct mallinfo2 mi = mallinfo2();
    // uordblks leaves out blocks that were mapped on their own, so hblkhd is added to cover large
    // buffers.
    return static_cast<int64_t>(mi.uordblks + mi.hblkhd);
}

MemoryStats::Process MemoryStats::ReadProcess() {
    Process p;
    p.rssMb = RssMb();
    p.peakRssMb = PeakRssMb();
    // One reading serves the three heap figures, so they describe the same moment.
    struct mallinfo2 mi = mallinfo2();
    p.heapInUseMb = static_cast<double>(mi.uordblks + mi.hblkhd) / (1024.0 * 1024.0);
    p.heapFreeMb = static_cast<double>(mi.fordblks) / (1024.0 * 1024.0);
    p.heapMappedMb = static_cast<double>(mi.hblkhd) / (1024.0 * 1024.0);
    return p;
}

void MemoryStats::Sample() {
    auto& s = S();
    const double rss = RssMb();
    // An equal size keeps the earlier snapshot.
    if (rss <= s.peakRssMb) return;
    s.peakRssMb = rss;
    s.atPeakRss = s.now;
    // This reads the resident size again, so atPeak.rssMb can differ slightly from peakRssMb;
    // Report prints the latter.
    s.atPeak = ReadProcess();
}

MemoryStats::Split MemoryStats::AtPeak() {
    return S().atPeakRss;
}

MemoryStats::Process MemoryStats::AtPeakProcess() {
    return S().atPeak;
}

std::string MemoryStats::Report() {
    auto& s = S();
    const Process now = ReadProcess();
    std::string out;
    char line[160];
    // The kernel's maximum can exceed the sampled one, since a short rise between two Sample calls
    // is not seen here.
    std::snprintf(line, sizeof line, "memory (MB): resident %.1f now, %.1f at most (%.1f sampled)\n",
                  now.rssMb, now.peakRssMb, s.peakRssMb);
    out += line;
    std::snprintf(line, sizeof line, "%-24s %10s %10s %10s\n", "held by", "now", "most", "at peak");
    out += line;
    int64_t countedNow = 0, countedAtPeak = 0;
    for (int i = 0; i < kKinds; ++i) {
        const auto k = static_cast<size_t>(i);
        countedNow += s.now[k];
        countedAtPeak += s.atPeakRss[k];
        std::snprintf(line, sizeof line, "%-24s %10.1f %10.1f %10.1f\n", Name(static_cast<MemKind>(i)),
                      Mb(s.now[k]), Mb(s.peak[k]), Mb(s.atPeakRss[k]));
        out += line;
    }
    // The middle column stays blank because no separate maximum is kept for these figures.
    auto row = [&](const char* name, double a, double b) {
        std::snprintf(line, sizeof line, "%-24s %10.1f %10s %10.1f\n", name, a, "", b);
        out += line;
    };
    row("counted above", Mb(countedNow), Mb(countedAtPeak));
    row("allocator in use", now.heapInUseMb, s.atPeak.heapInUseMb);
    // Already part of the row above, so the two must not be added.
    row("  of it mapped blocks", now.heapMappedMb, s.atPeak.heapMappedMb);
    row("allocator free (slack)", now.heapFreeMb, s.atPeak.heapFreeMb);
    row("resident", now.rssMb, s.peakRssMb);
    return out;
}

}  // namespace lh
