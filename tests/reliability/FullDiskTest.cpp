// A full disk (a file-size limit on the process, so no file may grow) and a read-only data folder:
// the settings store still reads what was saved, a failed save gives one clear warning and keeps the
// new value for the run, a progress file write is refused with the old file kept, and the game plays
// on. Afterwards nothing that was saved before is lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/store/Prefs.h"
#include "tests/reliability/Monkey.h"
#include "tests/support/TestApp.h"

namespace lh::test {
namespace {

namespace fs = std::filesystem;

// Runs fn in a child process; its result is the exit code (128 + the signal when it died of one).
int InChild(const std::function<int()>& fn) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(fn());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class SavesUnderFaults : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeTempDir("lh-disk");
        Log::SetStderrEnabled(false);
        ASSERT_TRUE(Prefs::Open(Store()));
        Prefs::SetInt("CurLevel", 5);
        Prefs::SetFloat("BGMVolume", 0);
        Prefs::Close();
        ASSERT_TRUE(Files::WriteAtomic(Progress(), "{\"level\":5}"));
    }
    void TearDown() override {
        ::chmod(dir_.c_str(), 0755);
        Prefs::Close();
        Log::SetStderrEnabled(true);
        fs::remove_all(dir_);
    }
    std::string Store() const { return dir_ + "/settings.db"; }
    std::string Progress() const { return dir_ + "/progress.json"; }

    // In the faulty child: what was saved reads back, a save warns and is kept for the run, a progress
    // write fails cleanly, and the game plays a minute of random input. Returns a code naming the
    // first check that failed.
    int PlayUnderFault() {
        std::vector<std::string> warnings, saved;
        Log::AddSink([&](LogLevel l, std::string_view t) {
            if (l != LogLevel::Debug) warnings.emplace_back(t);
            if (t.starts_with("saved ")) saved.emplace_back(t);
        });
        Prefs::Open(Store());
        if (Prefs::GetInt("CurLevel") != 5) return 10;
        if (Prefs::GetFloat("BGMVolume", 1) != 0) return 11;
        Prefs::SetInt("CurLevel", 6);
        Prefs::SetFloat("BGMVolume", 1);
        if (Prefs::GetInt("CurLevel") != 6) return 12;
        bool warned = false;
        for (auto& w : warnings) warned = warned || w.find("settings store") != std::string::npos;
        if (!warned) return 13;
        std::string err;
        if (Files::WriteAtomic(Progress(), std::string(100000, 'x'), false, &err) || err.empty()) return 14;
        if (Files::ReadText(Progress()).value_or("") != "{\"level\":5}") return 15;
        if (!saved.empty()) return 17;  // a write that failed must not say it was saved
        Prefs::Close();
        Monkey::Config c;
        c.seed = 3;
        Monkey m(c);
        m.Run("投篮游戏", 60);
        if (!m.report().errors.empty()) return 16;
        return 0;
    }

    void ExpectNothingLost() {
        std::vector<std::string> warnings;
        int sink = Log::AddSink([&](LogLevel l, std::string_view t) {
            if (l != LogLevel::Debug) warnings.emplace_back(t);
        });
        ASSERT_TRUE(Prefs::Open(Store()));
        EXPECT_TRUE(warnings.empty()) << warnings.front();  // not set aside as damaged
        const int level = Prefs::GetInt("CurLevel");
        EXPECT_TRUE(level == 5 || level == 6) << level;
        EXPECT_TRUE(Prefs::HasKey("BGMVolume"));
        Prefs::Close();
        Log::RemoveSink(sink);
        EXPECT_EQ(Files::ReadText(Progress()).value_or(""), "{\"level\":5}");
    }
    std::string dir_;
};

TEST_F(SavesUnderFaults, AFullDiskWarnsKeepsPlayingAndLosesNothing) {
    const rlim_t size = static_cast<rlim_t>(fs::file_size(Store()));
    int rc = InChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG, as on a full disk
        rlimit lim{size, size};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        return PlayUnderFault();
    });
    EXPECT_EQ(rc, 0);
    ExpectNothingLost();
}

TEST_F(SavesUnderFaults, AReadOnlyDataFolderWarnsKeepsPlayingAndLosesNothing) {
    int rc = InChild([&] {
        for (auto& e : fs::directory_iterator(dir_)) ::chmod(e.path().c_str(), 0444);
        ::chmod(dir_.c_str(), 0555);
        // Permissions do not hold the superuser back: play as an ordinary user.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 20;
        return PlayUnderFault();
    });
    EXPECT_EQ(rc, 0);
    ExpectNothingLost();
}

}  // namespace
}  // namespace lh::test
