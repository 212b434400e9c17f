#include "platform/store/AppConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TestApp.h"

namespace lh {
namespace {

int Warnings(const test::TestApp& app, const std::string& fragment) {
    int n = 0;
    for (const auto& l : app.Logs())
        n += l.level == LogLevel::Warning && l.text.find(fragment) != std::string::npos;
    return n;
}

TEST(AppConfig, ReadsTypedValuesAndNestedKeys) {
    ASSERT_TRUE(AppConfig::LoadText(R"({"delayURL":"http://x/y.xml","delayTimeout":2.5,"ads":{"on":true}})"));
    EXPECT_EQ(AppConfig::GetString("delayURL"), "http://x/y.xml");
    EXPECT_EQ(AppConfig::GetNumber("delayTimeout", 0), 2.5);
    EXPECT_TRUE(AppConfig::GetBool("ads.on", false));
    EXPECT_TRUE(AppConfig::Has("ads"));
    // Missing keys and other types give the default.
    EXPECT_EQ(AppConfig::GetString("delayTimeout", "d"), "d");
    EXPECT_EQ(AppConfig::GetNumber("delayURL", 7), 7);
    EXPECT_FALSE(AppConfig::GetBool("ads.on.deeper", false));
    EXPECT_EQ(AppConfig::GetString("nothing", "d"), "d");
    AppConfig::Clear();
}

TEST(AppConfig, LoadedAtBootAndMalformedFileIsIgnoredWithAWarning) {
    for (bool malformed : {false, true}) {
        std::string dir = test::MakeTempDir("lh-config");
        std::ofstream(dir + "/config.json")
            << (malformed ? "{\"appName\": " : "\xEF\xBB\xBF{\"appName\":\"x\"}");
        // The fixture makes its own data folder; boot a second time against this one.
        test::TestApp app(test::TestApp::Config::PlatformOnly());
        EXPECT_EQ(AppConfig::Load(dir + "/config.json"), !malformed);
        EXPECT_EQ(AppConfig::GetString("appName", "default"), malformed ? "default" : "x");
        EXPECT_EQ(Warnings(app, "config.json ignored"), malformed ? 1 : 0);
        std::filesystem::remove_all(dir);
    }
    // No file at all: no overrides and no warning.
    test::TestApp app(test::TestApp::Config::PlatformOnly());
    EXPECT_FALSE(AppConfig::Has("appName"));
    EXPECT_EQ(Warnings(app, "config"), 0);
}

}  // namespace
}  // namespace lh
