#include "platform/store/AppConfig.h"

#include <gtest/gtest.h>

#include <chrono>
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

// A settings file past the size limit is refused unread with a warning: the defaults apply, even for
// the keys it holds. One at the limit is read.
TEST(AppConfig, FileOverTheSizeLimitIsRefusedWithAWarning) {
    std::string dir = test::MakeTempDir("lh-config");
    std::string file = dir + "/config.json";
    const std::string head = R"({"appName":"big","pad":")";
    const std::string tail = R"("})";
    for (size_t size : {AppConfig::kMaxBytes, AppConfig::kMaxBytes + 1}) {
        bool over = size > AppConfig::kMaxBytes;
        SCOPED_TRACE(size);
        std::ofstream(file, std::ios::binary)
            << head << std::string(size - head.size() - tail.size(), 'x') << tail;
        ASSERT_EQ(std::filesystem::file_size(file), size);
        test::TestApp app(test::TestApp::Config::PlatformOnly());
        EXPECT_EQ(AppConfig::Load(file), !over);
        EXPECT_EQ(AppConfig::GetString("appName", "default"), over ? "default" : "big");
        EXPECT_EQ(Warnings(app, "over the limit"), over ? 1 : 0);
    }
    std::filesystem::remove_all(dir);
    AppConfig::Clear();
}

// Tens of thousands of unknown keys (under the limit) are read in a moment, and the known ones among
// them still count. Reading them into an order-keeping object took seconds.
TEST(AppConfig, ManyUnknownKeysAreReadQuickly) {
    std::string text = R"({"appName":"many",)";
    for (int i = 0; i < 50000; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += R"("host":{"videosFailToLoad":true},"zz":"last"})";
    ASSERT_LT(text.size(), AppConfig::kMaxBytes);
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(AppConfig::LoadText(text));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 2.0) << "even a sanitizer build reads this in well under a second";
    EXPECT_EQ(AppConfig::GetString("appName"), "many");
    EXPECT_TRUE(AppConfig::GetBool("host.videosFailToLoad", false));
    EXPECT_EQ(AppConfig::GetString("zz"), "last");
    EXPECT_EQ(AppConfig::GetNumber("k49999", -1), 49999);
    AppConfig::Clear();
}

}  // namespace
}  // namespace lh
