// Kill harness: a child process saves the shooting level ("CurLevel"), the three sound switches and an
// atomically written progress file over and over, reporting every save the trace shows as done through
// a pipe; the parent kills it with SIGKILL at a random moment, then checks that every file opens and
// holds the value of the last reported save or of the one that was cut off, never anything else.
// The child starts again from what it finds, so each round goes on from the last.
//
// The ctest form makes a few hundred kills; the long form takes its count from LH_KILLS:
//   LH_KILLS=10000 build/asan/test_reliability --gtest_filter='SaveKill.*'
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Trace.h"
#include "platform/store/Prefs.h"
#include "tests/support/TestApp.h"

namespace lh::test {
namespace {

namespace fs = std::filesystem;

const char* const kSwitches[] = {"BGMVolume", "EffectVolume", "VoiceVolume"};

int ProgressValue(const std::string& file) {
    auto text = Files::ReadText(file);
    if (!text) return 0;
    int v = -1;
    if (std::sscanf(text->c_str(), "{\"level\":%d}", &v) != 1) return -2;  // half a file
    return v;
}

// The child: saves until it is killed. Every "pref" trace line and every finished progress write is
// sent to `fd` as "KEY VALUE\n" in one write, so the parent knows exactly what was reported as done.
[[noreturn]] void SaveForever(const std::string& dir, int fd) {
    Log::SetStderrEnabled(false);
    auto report = [fd](const std::string& key, long value) {
        std::string line = key + " " + std::to_string(value) + "\n";
        (void)!::write(fd, line.data(), line.size());
    };
    Trace::AddListener([&](const std::string& line) {
        // {"t":..,"ev":"pref","key":K,"type":T,"value":V}
        auto k = line.find("\"key\":\"");
        auto v = line.find("\"value\":");
        if (line.find("\"ev\":\"pref\"") == std::string::npos || k == std::string::npos ||
            v == std::string::npos)
            return;
        std::string key = line.substr(k + 7, line.find('"', k + 7) - k - 7);
        report(key, std::atol(line.c_str() + v + 8));
    });
    Prefs::Open(dir + "/settings.db");
    int level = Prefs::GetInt("CurLevel", 0);
    int progress = std::max(0, ProgressValue(dir + "/progress.json"));
    for (int i = 0; i < 1000000; ++i) {
        Prefs::SetInt("CurLevel", ++level);
        const char* sw = kSwitches[level % 3];
        Prefs::SetFloat(sw, Prefs::GetFloat(sw, 1) > 0.5f ? 0.0f : 1.0f);  // a sound switch flips
        if (Files::WriteAtomic(dir + "/progress.json", "{\"level\":" + std::to_string(++progress) + "}"))
            report("progress", progress);
    }
    ::_exit(0);
}

struct Round {
    std::map<std::string, long> reported;  // last value reported done, per key
    long saves = 0;
};

Round KillOnce(const std::string& dir, std::mt19937& rng) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        SaveForever(dir, fds[1]);
    }
    ::close(fds[1]);
    // Somewhere between before the store opens and well into the saves.
    ::usleep(static_cast<useconds_t>(rng() % 40000));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Round r;
    std::string buf;
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(fds[0], chunk, sizeof chunk)) > 0) buf.append(chunk, static_cast<size_t>(n));
    ::close(fds[0]);
    size_t at = 0;
    for (size_t nl; (nl = buf.find('\n', at)) != std::string::npos; at = nl + 1) {
        std::string line = buf.substr(at, nl - at);
        auto sp = line.find(' ');
        r.reported[line.substr(0, sp)] = std::atol(line.c_str() + sp + 1);
        r.saves++;
    }
    EXPECT_TRUE(WIFSIGNALED(status));
    return r;
}

TEST(SaveKill, EverySaveReportedDoneSurvivesAKillAndNoFileIsHalfWritten) {
    const char* env = std::getenv("LH_KILLS");
    const int kills = env && *env ? std::atoi(env) : 150;
    const std::string dir = MakeTempDir("lh-kill");
    std::mt19937 rng(4242);
    std::vector<std::string> warnings;
    int sink = Log::AddSink([&](LogLevel l, std::string_view t) {
        if (l != LogLevel::Debug) warnings.emplace_back(t);
    });
    Log::SetStderrEnabled(false);
    long saves = 0;
    int level = 0, progress = 0;
    std::map<std::string, float> switches;
    for (int k = 0; k < kills; ++k) {
        Round r = KillOnce(dir, rng);
        saves += r.saves;
        ASSERT_TRUE(Prefs::Open(dir + "/settings.db"));
        ASSERT_TRUE(warnings.empty()) << "kill " << k << ": " << warnings.front();
        // The level: the last reported save, or the one after it that the kill may have cut off.
        const int now = Prefs::GetInt("CurLevel", 0);
        const int before = r.reported.count("CurLevel") ? static_cast<int>(r.reported["CurLevel"]) : level;
        ASSERT_TRUE(now == before || now == before + 1)
            << "kill " << k << ": CurLevel " << now << ", reported " << before;
        for (const char* sw : kSwitches) {
            float v = Prefs::GetFloat(sw, 1);
            ASSERT_TRUE(v == 0.0f || v == 1.0f) << sw << " " << v;
            // Only the switch of the level stored last can differ from its report (its flip was cut off).
            if (r.reported.count(sw) && v != static_cast<float>(r.reported[sw])) {
                ASSERT_EQ(kSwitches[now % 3], std::string(sw)) << "kill " << k;
            }
        }
        level = now;
        Prefs::Close();
        const int file = ProgressValue(dir + "/progress.json");
        const int done = r.reported.count("progress") ? static_cast<int>(r.reported["progress"]) : progress;
        ASSERT_GE(file, 0) << "kill " << k << ": the progress file is damaged";
        ASSERT_TRUE(file == done || file == done + 1)
            << "kill " << k << ": progress " << file << ", reported " << done;
        progress = file;
    }
    Log::RemoveSink(sink);
    Log::SetStderrEnabled(true);
    size_t leftovers = 0;
    for (auto& e : fs::directory_iterator(dir))
        leftovers += e.path().filename().string().find(".tmp-") != std::string::npos;
    std::printf(
        "%d kills survived, %ld saves reported done, last level %d, progress %d, %zu temporary files left\n",
        kills, saves, level, progress, leftovers);
    EXPECT_LE(leftovers, 1u);     // a cut-off write's temporary file goes with the next write
    EXPECT_GT(level, kills / 2);  // the kills did land among saves, not only before them
    fs::remove_all(dir);
}

}  // namespace
}  // namespace lh::test
