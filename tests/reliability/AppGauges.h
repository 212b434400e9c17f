#pragma once
// What a running app holds at one moment: process memory and the counts of everything that could pile
// up over a long session (objects, cached pictures and clips, bus listeners, delayed actions, invokes,
// routines, tweens). The monkey reads them once a game hour and on every arrival in a scene.
#include <string>

namespace lh::test {

struct AppGauges {
    double t = 0;          // game seconds into the session
    std::string scene;     // the active scene
    long rssKb = 0;        // resident memory
    long anonKb = 0;       // of it, memory the process allocated (not the program's code and files)
    long heapKb = -1;      // live heap (the sanitizer's count, else the allocator's)
    int objects = 0;       // every live object, the kept ones included
    int sceneObjects = 0;  // those of the loaded scene (not kept across loads)
    int keptRoots = 0;
    int sprites = 0;  // pictures in the picture store
    int clips = 0;    // clips in the clip cache
    int audioSources = 0;
    int busListeners = 0;
    int deadBusListeners = 0;  // listeners whose object is gone but which were never removed
    int delayedActions = 0;    // pending in the delayed-action runner
    int invokes = 0;           // delayed and repeating calls of behaviours
    int routines = 0;
    int sceneRoutines = 0;  // those of behaviours of the loaded scene (not of the kept services)
    int tweens = 0;

    static AppGauges Read(double t);
    static long ResidentKb();
    static long AnonResidentKb();
    static long PeakResidentKb();
    static long LiveHeapKb();
    // The objects kept across scene loads, by name with a count each ("AudioManager, Toast x3").
    static std::string KeptRootNames();
    // One line of the figures, and the header that names its columns.
    static std::string Header();
    std::string Line() const;
};

}  // namespace lh::test
