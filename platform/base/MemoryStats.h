#pragma once
// Where the program's memory goes: the stores that hold large buffers count their bytes here (pictures
// rasterised into textures, picture files kept for drawing again, text textures, font caches, decoded
// sound, the off-screen frame), beside the process's resident size and the allocator's own figures.
// The counters are always kept (a few additions per texture or clip); sampling the process's size is
// for --profile and the benchmarks.
#include <array>
#include <cstdint>
#include <string>

namespace lh {

enum class MemKind : int {
    PictureTextures,  // textures rasterised from SVG and PNG pictures (4 bytes a pixel)
    PictureFiles,     // picture files kept to draw from again (SVG text, compressed PNG)
    TextTextures,     // textures of drawn strings
    FontCaches,       // open fonts and their glyph caches (the allocator's growth while they work)
    AudioSamples,     // sound decoded to the device's format
    FrameSurface,     // the off-screen frame of headless drawing
    Count
};

class MemoryStats {
public:
    static constexpr int kKinds = static_cast<int>(MemKind::Count);
    using Split = std::array<int64_t, kKinds>;

    static void Add(MemKind k, int64_t bytes);
    static void Sub(MemKind k, int64_t bytes) { Add(k, -bytes); }
    static int64_t Bytes(MemKind k);
    // The largest the counter has been.
    static int64_t Peak(MemKind k);
    static const char* Name(MemKind k);

    // Whether font caches are measured (they need the allocator's figures around each use of the
    // font library, which costs a few microseconds): on for --profile and the benchmarks.
    static void EnableDetail(bool on);
    static bool DetailEnabled() { return detail_; }
    // Bytes the allocator has handed out and not had back (small blocks and mapped ones).
    static int64_t HeapInUse();

    struct Process {
        double rssMb = 0, peakRssMb = 0;  // resident now, and the most it has been
        double heapInUseMb = 0;           // handed out by the allocator
        double heapFreeMb = 0;            // kept by the allocator but free (slack)
        double heapMappedMb = 0;          // of the in-use figure: blocks mapped on their own
    };
    static Process ReadProcess();

    // Reads the resident size; when it is the largest so far, the split of that moment is kept.
    static void Sample();
    // The split and the process's figures at the largest resident size sampled.
    static Split AtPeak();
    static Process AtPeakProcess();
    // The split now and at the largest resident size sampled, as a table in MB.
    static std::string Report();

private:
    static inline bool detail_ = false;
};

// Counts the allocator's growth inside a scope to one kind (only while detail is enabled).
class MemoryScope {
public:
    explicit MemoryScope(MemKind k) : kind_(k), on_(MemoryStats::DetailEnabled()) {
        if (on_) start_ = MemoryStats::HeapInUse();
    }
    // Bytes allocated inside the scope that are accounted elsewhere (a surface about to be freed).
    void Exclude(int64_t bytes) { exclude_ += bytes; }
    ~MemoryScope() {
        if (on_) MemoryStats::Add(kind_, MemoryStats::HeapInUse() - start_ - exclude_);
    }
    MemoryScope(const MemoryScope&) = delete;
    MemoryScope& operator=(const MemoryScope&) = delete;

private:
    MemKind kind_;
    bool on_;
    int64_t start_ = 0, exclude_ = 0;
};

}  // namespace lh
