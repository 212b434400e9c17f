// The desktop options of the command line: the window's size and full screen, the run's figures and the
// version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/Options.h"

namespace lh {
namespace {

TEST(DesktopOptions, WindowSizeFullscreenProfileFrameTimesAndVersion) {
    Options o;
    std::string err;
    // Exercises options with and without a value in one call; 0 is the result for an accepted
    // command line.
    ASSERT_EQ(ParseOptions({"--window", "1280x720", "--fullscreen", "--profile", "--frame-times", "f.txt",
                            "--version"},
                           o, err),
              0)
        << err;
    EXPECT_EQ(o.windowWidth, 1280);
    EXPECT_EQ(o.windowHeight, 720);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.profile);
    EXPECT_EQ(o.frameTimesFile, "f.txt");
    EXPECT_TRUE(o.version);
    EXPECT_FALSE(std::string(ProgramVersion()).empty());

    // Besides malformed text, the list holds well-formed sizes that are out of range: 12x720 is
    // too small and 99999x720 too large.
    for (const char* bad :
         {"1280", "1280x", "x720", "12x720", "1280x720x3", "-1280x720", "axb", "1280 x720", "99999x720"}) {
        SCOPED_TRACE(bad);
        Options b;
        EXPECT_EQ(ParseOptions({"--window", bad}, b, err), 2);
        // The message must name the option at fault, not just reject the command line.
        EXPECT_NE(err.find("--window"), std::string::npos);
    }
    Options b;
    // An option that needs a value but stands last is refused with the same code 2 as a bad value.
    EXPECT_EQ(ParseOptions({"--frame-times"}, b, err), 2);
    for (const char* opt : {"--fullscreen", "--window WxH", "--profile", "--frame-times FILE", "--version"})
        EXPECT_NE(UsageText().find(opt), std::string::npos) << opt;
}

}  // namespace
}  // namespace lh
