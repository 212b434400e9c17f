// The game program on a full disk (a file-size limit of 0 on the process: no file may grow, as on a
// disk with no room left) and on a data folder it may not write: it warns, plays to the end of its
// run, reports no save that did not happen, and everything saved before is still there afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/Files.h"
#include "tests/reliability/GameProcess.h"
#include "tests/reliability/SaveCheck.h"
#include "tests/support/TestApp.h"

namespace lh::test {
namespace {

namespace fs = std::filesystem;

// The sound switches pressed, then the penguin game's first level won: a settings write and a
// progress file write, both of which the fault must refuse.
const char* const kSwitches = "1 click btnSkip\n3 click btnSettings\n4 click togBGM\n4.5 click togVoice\n";
const char* const kPenguinWin = "0 pref int PFLevelIndex 0\n4.0 click closeBtn\n4.5 click PFOnClickCtrl\n";

class GameSavesUnderFaults : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeTempDir("lh-gamefault");
        data_ = dir_ + "/data";
        fs::create_directories(data_);
        check_.emplace(data_);
        // What is saved before the fault: a won penguin level and two switches turned off.
        ASSERT_EQ(Play("保护企鹅", kPenguinWin, 21, {}), 0);
        ASSERT_EQ(Play("", kSwitches, 5, {}), 0);
        ASSERT_TRUE(Files::Exists(data_ + "/PFJsonConfig.Json"));
        ASSERT_TRUE(before_.problems.empty()) << before_.problems.front();
    }
    void TearDown() override {
        ::chmod(data_.c_str(), 0755);
        fs::remove_all(dir_);
    }

    // Plays a run and checks the folder against what it reported saved; returns its exit code.
    int Play(const std::string& scene, const std::string& script, double seconds,
             std::function<void()> fault) {
        const std::string file = dir_ + "/run.script";
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fputs(script.c_str(), f);
        std::fclose(f);
        ::chmod(file.c_str(), 0644);
        GameProcess::Options o;
        o.dataDir = data_;
        o.script = file;
        o.startScene = scene;
        o.seconds = seconds;
        o.inChild = std::move(fault);  // the trace comes through a pipe, which no limit cuts
        GameProcess game(o);
        if (!game.Start()) return -1;
        const int rc = game.Wait();
        lines_ = game.Lines();
        before_ = check_->AfterRun(lines_);
        return rc;
    }

    void ExpectWarnedPlayedOnAndLostNothing(int rc, const std::string& warning) {
        EXPECT_EQ(rc, 0) << "the game did not play to the end of its run";
        EXPECT_TRUE(before_.problems.empty()) << before_.problems.front();
        EXPECT_EQ(before_.inFlight, 0) << "a file changed without a save reported done";
        EXPECT_EQ(before_.reported, 0) << "a save was reported done that the fault refused";
        bool warned = false, won = false;
        for (const std::string& l : lines_) {
            warned = warned || (l.find("\"level\":\"warning\"") != std::string::npos &&
                                l.find(warning) != std::string::npos);
            won = won || LogText(l).find(" stars") != std::string::npos;
        }
        EXPECT_TRUE(warned) << "no warning about " << warning;
        EXPECT_TRUE(won) << "the level was not played to its win";
        EXPECT_EQ(SaveCheck::TempFiles(data_), 0);
    }

    std::string dir_, data_;
    std::optional<SaveCheck> check_;
    SaveCheck::Round before_;
    std::vector<std::string> lines_;
};

TEST_F(GameSavesUnderFaults, AFullDiskWarnsPlaysOnAndLosesNothing) {
    auto full = [] {
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG, as on a full disk
        rlimit lim{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &lim);
    };
    int rc = Play("保护企鹅", std::string(kPenguinWin), 21, full);
    ExpectWarnedPlayedOnAndLostNothing(rc, "settings store");
    for (const std::string& l : lines_)
        if (LogText(l).find("progress file could not be written") != std::string::npos) return;
    ADD_FAILURE() << "no error about the progress file";
}

TEST_F(GameSavesUnderFaults, AReadOnlyDataFolderWarnsPlaysOnAndLosesNothing) {
    for (auto& e : fs::directory_iterator(data_)) ::chmod(e.path().c_str(), 0444);
    ::chmod(data_.c_str(), 0555);
    ::chmod(dir_.c_str(), 0755);
    auto readOnly = [] {
        // Permissions do not hold the superuser back: play as an ordinary user.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(120);
    };
    int rc = Play("保护企鹅", std::string(kPenguinWin), 21, readOnly);
    ExpectWarnedPlayedOnAndLostNothing(rc, "cannot be written");
}

}  // namespace
}  // namespace lh::test
