// Every scene headless, driven by its example script, in one table: frames, frame median and 99th
// percentile, the empty-scene floor (a fresh process with the same services and an empty scene), the
// physics-only cost of the scene's bodies (a bare Box2D world holding the same bodies, stepped beside
// the run), the ratio of the median to their sum, and the session's peak RSS. Then the routed scene
// changes (the frames that unload one scene and build the next, apart from the loading scene's own
// frames) and, with a display, the time from start to the first drawn frame in a window.
//
//   bench_scenes_bench            no drawing (the headless front end draws nothing)
//   bench_scenes_bench --draw     each frame also drawn by the software renderer off screen at
//                                 1920x1080, against a hand-written SDL loop drawing the same pixels
//                                 the cheapest correct way (bench/RawFrame.h)
//   bench_scenes_bench --only NAME   the sessions whose script name contains NAME
//
// Each session runs in its own process (this program started again with --session N), so that no
// session's caches, pictures or peak memory reach another's figures.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/App.h"
#include "bench/BenchSupport.h"
#include "bench/PhysicsMirror.h"
#include "bench/RawFrame.h"
#include "bench/Sessions.h"
#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "platform/base/Log.h"
#include "platform/base/MemoryStats.h"
#include "platform/base/Time.h"
#include "platform/render/HeadlessFrontend.h"
#include "platform/render/RenderDevice.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneManager.h"

namespace {

using namespace lh;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

using bench::Session;
using bench::Sessions;

constexpr const char* kEmptyScene = "BenchEmpty";
SceneRegistrar emptyScene(kEmptyScene, [] {});

struct SceneSamples {
    std::vector<double> frame, draw, raw, physicsMs;
    int bodies = 0;
};

// The physics-only cost of the bodies there are now, per frame of 1/60 s: the median of 30 steps of a
// bare world holding them, times the fixed steps a frame takes.
void SamplePhysics(SceneSamples& s) {
    bench::Mirror m = bench::MirrorWorld();
    if (m.bodies == 0) return;
    s.bodies = std::max(s.bodies, m.bodies);
    const float step = Time::fixedDeltaTime();
    std::vector<double> steps;
    for (int i = 0; i < 30; ++i) {
        auto t0 = Clock::now();
        m.world->Step(step, 8, 3);
        steps.push_back(Ms(Clock::now() - t0));
    }
    s.physicsMs.push_back(bench::SpreadOf(steps).median * (1.0 / 60.0) / step);
}

// One session in this process; prints its figures as tab-separated lines for the parent.
int RunSession(const Session& s, int index, bool draw) {
    Log::SetStderrEnabled(false);
    SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
    Runner runner(bench::SessionOptions(s, "scenes-bench-" + std::to_string(index), false));
    InstallAppHooks(runner);
    std::string err;
    if (runner.Boot(err) != 0) {
        std::fprintf(stderr, "boot failed: %s\n", err.c_str());
        return 1;
    }
    MemoryStats::EnableDetail(true);  // font caches too (the runner sets it for --profile only)
    runner.StartFirstScene();
    auto* front = dynamic_cast<HeadlessFrontend*>(runner.frontend());
    std::map<std::string, SceneSamples> scenes;
    std::vector<std::pair<std::string, double>> changes;  // (from -> to, ms) of the switching frames
    bench::RawFrame& rec = bench::Recorder();
    int64_t frame = 0;
    bool skipNext = false;
    for (bool more = true; more; ++frame) {
        const std::string before = SceneManager::GetActiveSceneName();
        auto t0 = Clock::now();
        more = runner.Step();
        double ms = Ms(Clock::now() - t0);
        const std::string after = SceneManager::GetActiveSceneName();
        double drawMs = 0, rawMs = 0;
        if (draw && front) {
            rec.Clear();
            rec.recording = true;
            auto d0 = Clock::now();
            SDL_Surface* surface = front->DrawToSurface(&err);
            auto d1 = Clock::now();
            rec.recording = false;
            if (surface && RenderDevice::Current()) {
                const Color bg = Camera::main().backgroundColor;
                auto c = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255); };
                SDL_Renderer* r = RenderDevice::Current()->renderer();
                bench::PrepareFloor(r);  // pre-scaled pictures, outside the floor's time
                auto r0 = Clock::now();
                bench::Replay(r, {c(bg.r), c(bg.g), c(bg.b), 255}, surface->w, surface->h);
                rawMs = Ms(Clock::now() - r0);
            }
            drawMs = Ms(d1 - d0);
            ms += drawMs;
        }
        MemoryStats::Sample();
        if (before != after) {
            changes.emplace_back(before + "\t" + after, ms);
            continue;
        }
        SceneSamples& sc = scenes[after];
        if (skipNext) {
            skipNext = false;  // the frame after a physics sample runs on cold caches
        } else {
            sc.frame.push_back(ms);
            if (draw) {
                sc.draw.push_back(drawMs);
                sc.raw.push_back(rawMs);
            }
        }
        if (frame % 120 == 60) {
            SamplePhysics(sc);
            skipNext = true;
        }
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    for (auto& [name, sc] : scenes) {
        const bench::Spread f = bench::SpreadOf(sc.frame), d = bench::SpreadOf(sc.draw),
                            r = bench::SpreadOf(sc.raw);
        const double phys = sc.physicsMs.empty() ? 0 : bench::SpreadOf(sc.physicsMs).median;
        std::printf("scene\t%s\t%zu\t%.6f\t%.6f\t%.6f\t%d\t%.6f\t%.6f\t%.6f\n", name.c_str(), f.count,
                    f.median, f.p99, phys, sc.bodies, d.median, d.p99, r.median);
    }
    for (auto& [names, ms] : changes) std::printf("change\t%s\t%.3f\n", names.c_str(), ms);
    std::printf("rss\t%.1f\n", static_cast<double>(ru.ru_maxrss) / 1024.0);
    // Where the memory was at the largest resident size: the stores' own counts, then the allocator.
    const MemoryStats::Split split = MemoryStats::AtPeak();
    const MemoryStats::Process proc = MemoryStats::AtPeakProcess();
    std::string mem = "memory";
    char cell[96];
    for (int k = 0; k < MemoryStats::kKinds; ++k) {
        std::snprintf(cell, sizeof cell, "\t%s %.1f", MemoryStats::Name(static_cast<MemKind>(k)),
                      static_cast<double>(split[static_cast<size_t>(k)]) / (1024.0 * 1024.0));
        mem += cell;
    }
    std::snprintf(cell, sizeof cell, "\tallocator in use %.1f\tallocator free %.1f\tresident %.1f\n",
                  proc.heapInUseMb, proc.heapFreeMb, proc.rssMb);
    mem += cell;
    std::fputs(mem.c_str(), stdout);
    std::fflush(stdout);
    return 0;
}

// Start to the first drawn frame in a window: `t0` is the parent's clock when it started this process.
int RunFirstFrame(int64_t t0) {
    Log::SetStderrEnabled(false);
    Session s{"", "", 1, 0.05, {}};
    Runner runner(bench::SessionOptions(s, "scenes-bench-window", true));
    InstallAppHooks(runner);
    std::string err;
    if (runner.Boot(err) != 0) {
        std::fprintf(stderr, "boot failed: %s\n", err.c_str());
        return 1;
    }
    runner.StartFirstScene();
    runner.Step();  // the window draws at the end of its frame
    const int64_t now = Clock::now().time_since_epoch().count();
    std::printf("first\t%.1f\n", static_cast<double>(now - t0) / 1e6);
    std::fflush(stdout);
    return 0;
}

struct Row {
    std::string scene;
    size_t frames = 0;
    double median = 0, p99 = 0, physics = 0, drawMedian = 0, drawP99 = 0, rawMedian = 0, rss = 0;
    int bodies = 0;
};

struct Result {
    std::vector<Row> rows;
    std::vector<std::pair<std::string, double>> changes;
    double rss = 0;
    double first = -1;
    std::string memory;  // the split at the session's largest resident size, MB
};

std::string Self() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

Result Spawn(const std::string& args) {
    Result out;
    const std::string cmd = Self() + " " + args;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char line[1024];
    while (std::fgets(line, sizeof line, p)) {
        std::vector<std::string> f;
        for (char* tok = std::strtok(line, "\t\n"); tok; tok = std::strtok(nullptr, "\t\n"))
            f.emplace_back(tok);
        if (f.empty()) continue;
        if (f[0] == "scene" && f.size() == 10) {
            Row r;
            r.scene = f[1];
            r.frames = std::stoul(f[2]);
            r.median = std::stod(f[3]);
            r.p99 = std::stod(f[4]);
            r.physics = std::stod(f[5]);
            r.bodies = std::stoi(f[6]);
            r.drawMedian = std::stod(f[7]);
            r.drawP99 = std::stod(f[8]);
            r.rawMedian = std::stod(f[9]);
            out.rows.push_back(r);
        } else if (f[0] == "change" && f.size() == 4) {
            out.changes.emplace_back(f[1] + " -> " + f[2], std::stod(f[3]));
        } else if (f[0] == "rss" && f.size() == 2) {
            out.rss = std::stod(f[1]);
        } else if (f[0] == "memory") {
            for (size_t i = 1; i < f.size(); ++i) out.memory += (i > 1 ? ", " : "") + f[i];
        } else if (f[0] == "first" && f.size() == 2) {
            out.first = std::stod(f[1]);
        }
    }
    pclose(p);
    return out;
}

// Display width of a UTF-8 name (CJK characters take two columns).
std::string Pad(const std::string& s, size_t width) {
    size_t cols = 0;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        cols += len >= 3 ? 2 : 1;
        i += len;
    }
    return s + std::string(cols < width ? width - cols : 1, ' ');
}

const Row* Find(const Result& r, const std::string& scene) {
    for (const Row& row : r.rows)
        if (row.scene == scene) return &row;
    return nullptr;
}

int Parent(bool draw, const std::string& only) {
    const std::string mode = draw ? " --draw" : "";
    const Result floorRun = Spawn("--floor" + mode);
    const Row* floorRow = Find(floorRun, kEmptyScene);
    const double floor = floorRow ? floorRow->median : 0;
    std::printf(
        "empty-scene floor (fresh process, services as the entrance makes them): median %.4f ms, p99 %.4f "
        "ms%s\n\n",
        floor, floorRow ? floorRow->p99 : 0.0, draw ? ", drawn" : "");
    if (draw)
        std::printf("%s%-8s %-9s %-9s %-9s %-9s %-9s %-8s %-8s %s\n", Pad("scene", 18).c_str(), "frames",
                    "median", "p99", "draw med", "draw p99", "raw med", "draw/raw", "RSS MB", "script");
    else
        std::printf("%s%-8s %-9s %-9s %-9s %-7s %-9s %-8s %s\n", Pad("scene", 18).c_str(), "frames", "median",
                    "p99", "physics", "bodies", "ratio", "RSS MB", "script");
    std::vector<std::pair<std::string, double>> changes;
    std::vector<std::pair<std::string, std::string>> memory;
    const auto& sessions = Sessions();
    for (size_t i = 0; i < sessions.size(); ++i) {
        const Session& s = sessions[i];
        if (!only.empty() && std::string(s.script).find(only) == std::string::npos) continue;
        const Result r = Spawn("--session " + std::to_string(i) + mode);
        for (const char* scene : s.scenes) {
            const Row* row = Find(r, scene);
            if (!row) {
                std::printf("%s(not reached)  %s\n", Pad(scene, 18).c_str(), s.script);
                continue;
            }
            if (draw) {
                std::printf("%s%-8zu %-9.3f %-9.3f %-9.3f %-9.3f %-9.3f %-8.2f %-8.1f %s\n",
                            Pad(scene, 18).c_str(), row->frames, row->median, row->p99, row->drawMedian,
                            row->drawP99, row->rawMedian,
                            row->rawMedian > 0 ? row->drawMedian / row->rawMedian : 0.0, r.rss, s.script);
            } else {
                const double ratio = row->median / (floor + row->physics);
                char phys[32] = "-";
                if (row->bodies > 0) std::snprintf(phys, sizeof phys, "%.4f", row->physics);
                std::printf("%s%-8zu %-9.4f %-9.4f %-9s %-7d %-9.2f %-8.1f %s\n", Pad(scene, 18).c_str(),
                            row->frames, row->median, row->p99, phys, row->bodies, ratio, r.rss, s.script);
            }
        }
        if (!r.memory.empty()) memory.emplace_back(s.script, r.memory);
        for (const auto& c : r.changes)
            if (c.first.find("SceneLoading") != std::string::npos) changes.push_back(c);
    }
    std::printf("\nmemory at each session's largest resident size, MB:\n");
    for (const auto& [script, split] : memory) std::printf("  %s: %s\n", script.c_str(), split.c_str());
    std::printf(
        "\nrouted scene changes (the frame that leaves a scene for the loading scene, and the one that "
        "leaves the loading scene), ms:\n");
    std::map<std::string, std::vector<double>> byChange;
    for (const auto& [name, ms] : changes) byChange[name].push_back(ms);
    for (const auto& [name, v] : byChange) {
        const bench::Spread sp = bench::SpreadOf(v);
        std::printf("  %s  %zu x, median %.2f, max %.2f\n", Pad(name, 34).c_str(), sp.count, sp.median,
                    sp.max);
    }
    if (std::getenv("DISPLAY")) {
        std::vector<double> firsts;
        for (int i = 0; i < 5; ++i) {
            const int64_t t0 = Clock::now().time_since_epoch().count();
            const Result r = Spawn("--first-frame " + std::to_string(t0));
            if (r.first >= 0) firsts.push_back(r.first);
        }
        const bench::Spread sp = bench::SpreadOf(firsts);
        std::printf("\nstart to first drawn frame in a window (%zu starts): median %.1f ms, max %.1f ms\n",
                    sp.count, sp.median, sp.max);
    } else {
        std::printf(
            "\nstart to first drawn frame: no display (run under xvfb-run for the window's figure)\n");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool draw = false;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--draw") draw = true;
        if (a == "--only" && i + 1 < argc) only = argv[++i];
    }
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--session" && i + 1 < argc) {
            const auto n = static_cast<size_t>(std::stoul(argv[i + 1]));
            if (n >= Sessions().size()) return 2;
            return RunSession(Sessions()[n], static_cast<int>(n), draw);
        }
        if (a == "--floor") return RunSession({"", kEmptyScene, 1, 5, {}}, 98, draw);
        if (a == "--first-frame" && i + 1 < argc) return RunFirstFrame(std::stoll(argv[i + 1]));
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // rows appear as their sessions end
    return Parent(draw, only);
}
