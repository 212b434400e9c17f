/*
 * Runs the application in-process through RunApp and checks that an unknown option or a malformed
 * script line ends it with exit code 2 and an error on stderr that names the culprit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

TEST(App, BadCommandLinesAndScriptsExitWithTwo) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunApp({"--headless", "--no-such-option"}), 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("--no-such-option"), std::string::npos) << err;

    const std::string dir = test::MakeTempDir();
    const std::string script = dir + "/script.txt";
    // The fault is expected in the second line, with lines counted from one.
    std::ofstream(script) << "0 key back\n1 down world 1\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunApp({"--headless", "--seconds", "0.1", "--data-dir", dir, "--script", script}), 2);
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lh
