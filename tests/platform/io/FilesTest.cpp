#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/base/Files.h"
#include "platform/base/Json.h"
#include "platform/base/Resources.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = test::MakeTempDir("lh-files"); }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    int EntryCount() const {
        return static_cast<int>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }
    std::string dir_;
};

TEST_F(FilesTest, WritesWholeFileWithOptionalBomAndReadsItBack) {
    std::string f = Path("progress.txt");
    ASSERT_TRUE(Files::WriteAtomic(f, "第一关", true));
    EXPECT_EQ(ReadWholeFile(f).value(), "\xEF\xBB\xBF第一关");
    EXPECT_EQ(Files::ReadText(f).value(), "第一关");
    ASSERT_TRUE(Files::WriteAtomic(f, "second"));
    EXPECT_EQ(ReadWholeFile(f).value(), "second");
    EXPECT_EQ(EntryCount(), 1) << "a temporary file was left behind";

    std::string err;
    EXPECT_FALSE(Files::WriteAtomic(Path("no/such/folder/x.txt"), "x", false, &err));
    EXPECT_NE(err.find("no/such/folder"), std::string::npos) << err;
    EXPECT_FALSE(Files::ReadText(Path("missing.txt")).has_value());
}

// A writer that dies or fails in the middle of a large write leaves the old file as it was.
TEST_F(FilesTest, InterruptedWriteLeavesTheOldFileIntact) {
    std::string f = Path("save.json");
    ASSERT_TRUE(Files::WriteAtomic(f, "{\"level\":3}"));
    const std::string big(4 << 20, 'x');
    for (bool killed : {true, false}) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Past 64 KiB the kernel stops the write: by SIGXFSZ (killed), or with an error (ignored).
            if (!killed) std::signal(SIGXFSZ, SIG_IGN);
            rlimit lim{65536, 65536};
            setrlimit(RLIMIT_FSIZE, &lim);
            bool ok = Files::WriteAtomic(f, big);
            _exit(ok ? 0 : 3);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (killed) {
            ASSERT_TRUE(WIFSIGNALED(status)) << "the child was expected to die mid-write";
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 3) << "a failed write must be reported";
        }
        EXPECT_EQ(ReadWholeFile(f).value(), "{\"level\":3}");
    }
    // The killed writer could not clean up its temporary file; the next writer cleared it along with its
    // own, so none is left.
    int temps = 0;
    for (auto& e : fs::directory_iterator(dir_)) temps += e.path().filename().string() != "save.json";
    EXPECT_EQ(temps, 0);
    // Files that only look alike are not touched.
    std::ofstream(Path(".save.json.tmp-keep-me")) << "x";
    std::ofstream(Path(".other.json.tmp-ABCDEF")) << "x";
    ASSERT_TRUE(Files::WriteAtomic(f, "{\"level\":4}"));
    EXPECT_EQ(EntryCount(), 3);
}

// What writes cut off by a crash left is cleared (at start-up, and by the next write of the file); the
// temporary file of a write still going on in another program sharing the folder is held by its lock
// and kept, so that program's save still lands.
TEST_F(FilesTest, StaleTemporaryFilesGoButALiveWritersFileStays) {
    for (const char* name : {".save.json.tmp-ABCDEF", ".other.json.tmp-GHIJKL", ".save.json.tmp-LIVE01",
                             ".save.json.tmp-keep-me", "save.json.tmp-NODOT1"})
        std::ofstream(Path(name)) << "{\"lev";
    const int live = ::open(Path(".save.json.tmp-LIVE01").c_str(), O_RDWR);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    ASSERT_TRUE(Files::WriteAtomic(Path("save.json"), "{\"level\":4}"));
    EXPECT_FALSE(fs::exists(Path(".save.json.tmp-ABCDEF")));
    EXPECT_TRUE(fs::exists(Path(".other.json.tmp-GHIJKL"))) << "another file's write is not this one's";
    EXPECT_TRUE(fs::exists(Path(".save.json.tmp-LIVE01")));
    EXPECT_EQ(Files::RemoveStale(dir_), 1);  // the other file's; the live one and look-alikes stay
    EXPECT_TRUE(fs::exists(Path(".save.json.tmp-LIVE01")));
    ::close(live);  // its writer died
    EXPECT_EQ(Files::RemoveStale(dir_), 1);
    EXPECT_EQ(EntryCount(), 3);  // save.json and the two look-alikes
}

TEST_F(FilesTest, JsonRecordsKeepFieldOrderAndReportBadInput) {
    OrderedJson rec;
    rec["zeta"] = 1;
    rec["alpha"] = "二";
    rec["mid"] = {{"b", true}, {"a", 0.5}};
    EXPECT_EQ(Json::Dump(rec), R"({"zeta":1,"alpha":"二","mid":{"b":true,"a":0.5}})");

    std::string f = Path("rec.json");
    ASSERT_TRUE(Json::SaveFile(f, rec));
    ASSERT_TRUE(Files::WriteAtomic(f, Json::Dump(rec), true));  // a BOM is skipped on load
    auto back = Json::LoadFile(f);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->begin().key(), "zeta");
    EXPECT_EQ(Json::Get<int>(*back, "zeta", -1), 1);
    EXPECT_EQ(Json::Get<std::string>(*back, "zeta", "fallback"), "fallback");  // wrong type
    EXPECT_EQ(Json::Get<int>(*back, "missing", -1), -1);
    // A number the type cannot hold gives the fallback instead of an undefined conversion.
    auto wide =
        Json::Parse(R"({"f":1e30,"i":4294967296,"u":18446744073709551615,"n":-3,"d":2.5,"big":1e300})");
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(Json::Get<int>(*wide, "f", -1), -1);
    EXPECT_EQ(Json::Get<int>(*wide, "i", -1), -1);
    EXPECT_EQ(Json::Get<int64_t>(*wide, "u", -1), -1);
    EXPECT_EQ(Json::Get<unsigned>(*wide, "n", 7u), 7u);
    EXPECT_EQ(Json::Get<int>(*wide, "d", -1), 2);
    EXPECT_EQ(Json::Get<float>(*wide, "big", -1.0f), -1.0f);
    EXPECT_EQ(Json::Get<double>(*wide, "big", -1.0), 1e300);

    std::string err;
    EXPECT_FALSE(Json::Parse("{\"a\":1,}", &err).has_value());
    EXPECT_NE(err.find("offset 8"), std::string::npos) << err;
    EXPECT_FALSE(Json::Parse("", &err).has_value());
    // Invalid UTF-8 in a string is replaced rather than thrown out of a frame.
    OrderedJson bad = std::string(
        "a\xFF"
        "b");
    EXPECT_NO_THROW(Json::Dump(bad));
}

}  // namespace
}  // namespace lh
