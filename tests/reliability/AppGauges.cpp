/*
 * Takes a snapshot of process memory and of the engine, cache, bus and tween counters, and formats
 * it as a table row. Read() fills a fresh AppGauges from the static memory readers and the live
 * services, and Line() prints it under the columns of Header(). Without a current engine, the
 * object, routine and invoke counts stay 0.
 */
#include "tests/reliability/AppGauges.h"

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "core/MessageCenter.h"
#include "core/WaitToDoSomething.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"

// Live heap bytes, when the program runs under a sanitizer that counts them.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace lh::test {

namespace {

long ProcStatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    // The colon makes the whole field name match, not just the start of a longer one. atol then
    // skips the padding and stops at the unit: "VmRSS:   1234 kB" gives 1234.
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
    // Reached when the file cannot be opened or has no such field, so 0 can mean "unknown".
    return 0;
}

}  // namespace

long AppGauges::ResidentKb() {
    return ProcStatusKb("VmRSS");
}

// Resident memory less the pages of mapped files: the program's own code is one of them, and a build
// with sanitizers is large enough that its code pages, read in as play reaches more of it, would
// look like growth.
long AppGauges::AnonResidentKb() {
    return ProcStatusKb("RssAnon");
}

long AppGauges::PeakResidentKb() {
    // The kernel's high-water mark, which does not drop when memory is freed; Read() leaves it
    // out.
    return ProcStatusKb("VmHWM");
}

long AppGauges::LiveHeapKb() {
    // The weak symbol has a null address unless a sanitizer runtime supplies it.
    if (__sanitizer_get_current_allocated_bytes)
        return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
    // Bytes in use in the allocator's arenas plus blocks mapped directly, which the arena figure
    // leaves out.
    const struct mallinfo2 mi = mallinfo2();
    return static_cast<long>((mi.uordblks + mi.hblkhd) / 1024);
}

AppGauges AppGauges::Read(double t) {
    AppGauges g;
    g.t = t;
    g.scene = SceneManager::GetActiveSceneName();
    g.rssKb = ResidentKb();
    g.anonKb = AnonResidentKb();
    g.heapKb = LiveHeapKb();
    if (Engine* e = Engine::Current()) {
        g.objects = static_cast<int>(e->ObjectCount());
        g.keptRoots = static_cast<int>(e->KeptRoots().size());
        for (const GameObject* root : e->Roots())
            root->VisitSubtree(true, [&](const GameObject& go) {
                for (const Behaviour* b : go.GetComponents<Behaviour>())
                    g.sceneRoutines += e->RoutineCount(b);
                // Counts the visited object; the result is true because the count has just been
                // raised.
                return ++g.sceneObjects > 0;
            });
        g.invokes = e->InvokeCount();
        g.routines = e->RoutineCount();
    }
    g.sprites = static_cast<int>(Sprites::CachedCount());
    g.clips = static_cast<int>(AudioClips::CachedCount());
    g.audioSources = static_cast<int>(GameObject::FindObjectsOfType<AudioSource>(true).size());
    g.busListeners = MessageCenter::TotalListenerCount();
    g.deadBusListeners = MessageCenter::DeadListenerCount();
    // Instance() is called only once Exists() has confirmed there is one.
    g.delayedActions = WaitToDoSomething::Exists() ? WaitToDoSomething::Instance()->PendingCount() : 0;
    g.tweens = Tweens::ActiveCount();
    return g;
}

std::string AppGauges::KeptRootNames() {
    // The map merges equal names and sorts them: roots B, A, B give "A, B x2".
    std::map<std::string, int> n;
    if (Engine* e = Engine::Current())
        for (const GameObject* go : e->KeptRoots()) n[go->name()]++;
    std::string out;
    for (const auto& [name, k] : n) {
        if (!out.empty()) out += ", ";
        out += name;
        if (k > 1) out += " x" + std::to_string(k);
    }
    return out;
}

std::string AppGauges::Header() {
    return "game_s   rss_kB  anon_kB  heap_kB objects scene kept sprites clips sources listeners dead "
           "delayed invokes "
           "routines (scene) tweens scene";
}

std::string AppGauges::Line() const {
    char buf[256];
    // Order and widths here must stay in step with Header().
    std::snprintf(buf, sizeof buf,
                  "%6.0f %8ld %8ld %8ld %7d %5d %4d %7d %5d %7d %9d %4d %7d %7d %8d %7d %6d ", t, rssKb,
                  anonKb, heapKb, objects, sceneObjects, keptRoots, sprites, clips, audioSources,
                  busListeners, deadBusListeners, delayedActions, invokes, routines, sceneRoutines, tweens);
    // The scene name is appended outside the fixed buffer, so its length cannot cut the row short.
    return buf + scene;
}

}  // namespace lh::test
