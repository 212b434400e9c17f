// Kill harness against the game program itself: littlehelpers runs headless on one data folder, round
// after round, each round playing one way of saving (the settings panel's sound switches pressed over
// and over, the character game's level, the shooting level, a won penguin level and its progress file),
// and is killed with SIGKILL at a random moment among its saves. The game logs "saved KEY=VALUE" for a
// settings write that is in the store and "saved FILE" for a progress file that is in place; its trace
// is written line by line, so the harness knows every save reported done before the kill.
//
// After each kill: the store opens without complaint and passes its integrity check, every value holds
// its last reported save, except at most one write in flight (which holds a value it could take), the
// penguin file reads whole with no rating lower than before, and at most the cut-off write's temporary
// file is left, which the next start removes.
//
// The ctest form makes a few dozen kills; the long form takes its count from LH_GAME_KILLS (and the
// seed of its random moments from LH_GAME_KILL_SEED):
//   LH_GAME_KILLS=10000 build/asan/test_reliability --gtest_filter='GameKill.*'
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "tests/reliability/GameProcess.h"
#include "tests/reliability/SaveCheck.h"
#include "tests/support/TestApp.h"

namespace lh::test {
namespace {

namespace fs = std::filesystem;

// One way of saving: where the round starts, its script, and when it is killed (after `saves` reported
// saves within [1, maxSaves], or after the line holding `trigger`, then a random pause).
struct Kind {
    const char* name;
    const char* scene;  // empty: the entrance
    double seconds;
    const char* trigger;  // empty: count reported saves
    int maxSaves;
    int maxPauseMicros;
};

const Kind kKinds[] = {
    {"sound switches", "", 40, "", 200, 3000},
    {"character level", "汉字找茬", 3, "", 3, 3000},
    {"shooting level", "投篮游戏", 3, "", 2, 3000},
    // Killed once the progress file's write has begun, whatever the build's speed: the level is won
    // at about 19.5 s and the run goes on long after it, so a kill a few milliseconds later still
    // finds it running.
    {"penguin progress file", "保护企鹅", 60, "\"text\":\"saving PFJsonConfig.Json\"", 1, 3000},
};

std::string ScriptFor(size_t kind, int round) {
    std::string s;
    switch (kind) {
        case 0: {
            // The entrance's settings panel: the three switches in turn, each press a save.
            s = "1 click btnSkip\n3 click btnSettings\n";
            const char* names[] = {"togBGM", "togEffect", "togVoice"};
            int i = 0;
            for (int tick = 80; tick < 800; ++tick, ++i) {  // every 0.05 s from 4 s on
                char line[64];
                std::snprintf(line, sizeof line, "%.2f click %s\n", tick * 0.05, names[i % 3]);
                s += line;
            }
            break;
        }
        case 1:
            // A level the child reached: the game saves it again with its count of odd characters.
            s = "0 pref int ModiLevelIndex " + std::to_string(1 + round % 30) + "\n1 click tips\n";
            break;
        case 2:
            // A level out of range: the game starts level 1 and saves it.
            s = "0 pref int CurLevel " + std::to_string(round % 2 ? 0 : 12) + "\n";
            break;
        default:
            s = "0 pref int PFLevelIndex 0\n4.0 click closeBtn\n4.5 click PFOnClickCtrl\n";
            break;
    }
    return s;
}

TEST(GameKill, EverySaveTheGameReportsSurvivesAKillAndNoFileIsHalfWritten) {
    const char* env = std::getenv("LH_GAME_KILLS");
    const int kills = env && *env ? std::atoi(env) : 40;
    const std::string dir = MakeTempDir("lh-gamekill");
    const std::string data = dir + "/data";
    fs::create_directories(data);
    const char* seed = std::getenv("LH_GAME_KILL_SEED");
    std::mt19937 rng(seed && *seed ? static_cast<unsigned>(std::atoi(seed)) : 1807u);
    SaveCheck check(data);
    struct Figures {
        int kills = 0, ended = 0, amidSaves = 0, saves = 0, inFlight = 0, tempFiles = 0;
    };
    std::map<std::string, Figures> figures;
    const auto started = std::chrono::steady_clock::now();

    for (int k = 0; k < kills; ++k) {
        // Penguin rounds are long (a level is won after about 20 s of game time): one in eight.
        const size_t kind = k % 8 == 7 ? 3 : static_cast<size_t>(k % 3);
        const Kind& K = kKinds[kind];
        const std::string script = dir + "/round.script";
        {
            std::FILE* f = std::fopen(script.c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fputs(ScriptFor(kind, k).c_str(), f);
            std::fclose(f);
        }
        GameProcess::Options o;
        o.dataDir = data;
        o.script = script;
        o.startScene = K.scene;
        o.seconds = K.seconds;
        o.traceFile = dir + "/trace.jsonl";
        o.logFile = dir + "/run.log";
        GameProcess game(o);
        ASSERT_TRUE(game.Start());
        const bool byTrigger = *K.trigger != 0;
        const int target = byTrigger ? 1 : 1 + static_cast<int>(rng() % static_cast<unsigned>(K.maxSaves));
        game.WaitFor(byTrigger ? K.trigger : SaveCheck::kSavedNeedle, target, 120);
        std::this_thread::sleep_for(
            std::chrono::microseconds(rng() % static_cast<unsigned>(K.maxPauseMicros)));
        game.Kill();
        const int rc = game.Wait();
        // A round that ended before its kill (a slow machine) is still checked, but is not a kill.
        const bool landed = rc == 128 + SIGKILL;
        ASSERT_TRUE(landed || rc == 0)
            << "round " << k << " (" << K.name << ") ended with " << rc << "; its log is " << o.logFile;

        SaveCheck::Round r = check.AfterRun(game.Lines());
        ASSERT_TRUE(r.problems.empty()) << "round " << k << " (" << K.name << "): " << r.problems.front();
        Figures& fig = figures[K.name];
        fig.saves += r.reported;
        fig.inFlight += r.inFlight;
        fig.tempFiles += r.tempFiles;
        if (!landed) {
            fig.ended++;
            continue;
        }
        fig.kills++;
        fig.amidSaves += r.reported > 0;
        if ((k + 1) % 500 == 0) {  // the long form shows how far it got
            int done = 0, saves = 0;
            for (auto& [name, f] : figures) {
                done += f.kills;
                saves += f.saves;
            }
            std::printf("%d rounds, %d kills, %d saves reported done, all checked\n", k + 1, done, saves);
            std::fflush(stdout);
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // A clean start after the last kill leaves no temporary file behind.
    GameProcess::Options o;
    o.dataDir = data;
    o.seconds = 0.5;
    o.traceFile = dir + "/trace.jsonl";
    GameProcess last(o);
    ASSERT_TRUE(last.Start());
    EXPECT_EQ(last.Wait(), 0);
    EXPECT_EQ(SaveCheck::TempFiles(data), 0);

    int total = 0, saves = 0;
    for (auto& [name, f] : figures) {
        std::printf(
            "%-22s %5d kills (%d after a save was reported, %d rounds ended first), %6d saves "
            "reported done, %d cut off in flight, %d temporary files found\n",
            name.c_str(), f.kills, f.amidSaves, f.ended, f.saves, f.inFlight, f.tempFiles);
        total += f.kills;
        saves += f.saves;
        EXPECT_GT(f.amidSaves, 0) << name << ": no kill landed among its saves";
        EXPECT_LE(f.ended * 5, f.kills + f.ended) << name << ": most rounds ended before their kill";
    }
    std::printf(
        "%d kills survived, %d saves reported done, %d files checked after each, 0 lost or "
        "damaged, %.1f s\n",
        total, saves, check.FilesChecked(), wall);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace lh::test
