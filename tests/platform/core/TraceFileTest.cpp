#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/Resources.h"
#include "platform/base/Trace.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

// A run that is killed (or aborts on a sanitizer report) keeps every trace line it emitted: each line
// is in the file as soon as it is emitted, so a checker of the run sees exactly what happened up to
// the end.
TEST(TraceFile, AKilledRunKeepsEveryLineItEmitted) {
    const std::string dir = test::MakeTempDir("lh-trace");
    const std::string file = dir + "/trace.jsonl";
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (!Trace::Open(file)) ::_exit(3);
        Trace::Emit("pref", {{"key", "CurLevel"}, {"type", "int"}, {"value", 2}});
        Trace::Emit("log", {{"level", "debug"}, {"text", "saved CurLevel=2"}});
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string text = ReadWholeFile(file).value_or("");
    EXPECT_NE(text.find(R"("ev":"pref","key":"CurLevel","type":"int","value":2})"
                        "\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("text":"saved CurLevel=2"})"
                        "\n"),
              std::string::npos)
        << text;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lh
