// Text tables, the run's first language and the JSON resource reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/ConfigManagerByJson.h"
#include "core/LanguageLocalization.h"
#include "core/LanguageMgr.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "tests/core/CoreTestSupport.h"

namespace lh {
namespace {

using test::AssetDir;

// Feeds small tables to ParseTable and compares both the pairs and the number of warnings. Each
// pass takes its log sink out before its warnings list goes out of scope, since the sink writes to
// that list by reference.
TEST(TextTable, LinesSplitAtEqualsWithoutTrimming) {
    struct Case {
        const char* text;
        std::map<std::string, std::string> want;
        int warnings;
    };
    const std::vector<Case> cases = {
        {"a=1\nb=2", {{"a", "1"}, {"b", "2"}}, 0},
        {"k=v=dropped\n", {{"k", "v"}}, 0},                       // text after a second "=" goes
        {"a=1\r\nb=2\r\n\r\n", {{"a", "1\r"}, {"b", "2\r"}}, 0},  // CR LF: the CR stays in the value
        {"\n\n x = y \n", {{" x ", " y "}}, 0},                   // no trimming, empty lines skipped
        {"novalue\na=1", {{"a", "1"}}, 1},                        // no "=": skipped with a warning
        {"a=1\na=2", {{"a", "2"}}, 1},                            // repeated key: the last one, warned
        {"a=", {{"a", ""}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> warnings;
        int sink = Log::AddSink([&](LogLevel l, std::string_view t) {
            if (l == LogLevel::Warning) warnings.emplace_back(t);
        });
        std::map<std::string, std::string> got;
        LanguageLocalization::ParseTable(c.text, "T", got);
        Log::RemoveSink(sink);
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(static_cast<int>(warnings.size()), c.warnings);
    }
    std::vector<std::string> warnings;
    // Takes every level, so a size of 1 shows that nothing besides the one warning was logged.
    int sink = Log::AddSink([&](LogLevel, std::string_view t) { warnings.emplace_back(t); });
    std::map<std::string, std::string> got;
    LanguageLocalization::ParseTable("a=1\nbroken", "LanguageLocalization/English", got);
    Log::RemoveSink(sink);
    ASSERT_EQ(warnings.size(), 1u);
    // The text names the table and counts lines from 1: "broken" is the second.
    EXPECT_NE(warnings[0].find("LanguageLocalization/English line 2"), std::string::npos) << warnings[0];
}

// The scene always asks for English, so a run that ends up in Chinese shows that its request was
// ignored.
SceneRegistrar regLang("CoreLangScene", [] {
    GameObject::Create("LanguageMgr")->AddComponent<LanguageMgr>()->CurrentLanguage = Language::English;
});

TEST(FirstLanguage, SetOncePerRunFromTheSceneOrTheLangOption) {
    AssetDir assets;
    assets.Write("LanguageLocalization/Chinese.txt", "hello=你好\r\n");
    assets.Write("LanguageLocalization/English.txt", "hello=Hello\n");
    {
        test::TestApp app;  // the services' language (Chinese) comes first, the scene's does nothing
        app.Start("CoreLangScene");
        EXPECT_TRUE(LanguageLocalization::IsChinese);
        EXPECT_EQ(LanguageLocalization::GetLanguage("hello"), "你好\r");
        // Switched after the scene's first visit, so the reload would show if the scene set the
        // language again.
        LanguageLocalization::SetLanguage("English", false);  // the user's switch
        SceneManager::LoadScene("CoreLangScene");             // a second visit keeps it
        app.Frames(2);
        EXPECT_FALSE(LanguageLocalization::IsChinese);
        EXPECT_EQ(LanguageLocalization::GetLanguage("hello"), "Hello");
        EXPECT_EQ(LanguageLocalization::GetLanguage("missing"), std::nullopt);
    }
    {
        test::TestApp app(test::Cfg(false));  // a run that starts in the scene
        // The static flag is set by hand so that the run counts as one whose language is still to
        // be chosen; the scene's English then takes effect.
        LanguageMgr::_isFirstTimeSetLanguage = true;
        SceneManager::StartFirstScene("CoreLangScene");
        EXPECT_FALSE(LanguageLocalization::IsChinese);
        EXPECT_EQ(LanguageLocalization::SpritePath("跳过"), "LanguageLocalization/Sprites/ENGSprite/跳过");
    }
    // The option decides over the scene: with "zh" the run stays Chinese although the scene asks
    // for English.
    for (const char* lang : {"zh", "en"}) {
        test::TestApp app(test::Cfg(true, lang));
        app.Start("CoreLangScene");
        EXPECT_EQ(LanguageLocalization::IsChinese, std::string(lang) == "zh") << lang;
    }
}

struct Catalogue {
    std::string Name;
    std::vector<int> Items;
};
// The macro uses the member names as JSON keys, so they must match the file's spelling. It has to
// stand in the same namespace as the struct for the library to find the conversion.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Catalogue, Name, Items)

TEST(AnalysisJson, RecordOrNothingOrTheNamedError) {
    AssetDir assets;
    assets.Write("Config/Good.json", R"({"Name":"more","Items":[1,2]})");
    assets.Write("Config/Bad.json", R"({"Name":)");
    // The path is given without its .json ending.
    auto good = ConfigManagerByJson::AnalysisJson<Catalogue>("Config/Good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->Name, "more");
    EXPECT_EQ(good->Items, (std::vector<int>{1, 2}));

    std::vector<std::string> warnings;
    int sink = Log::AddSink([&](LogLevel l, std::string_view t) {
        if (l == LogLevel::Warning) warnings.emplace_back(t);
    });
    // An empty path is not an error: it gives no record and one warning, and nothing is thrown.
    EXPECT_FALSE(ConfigManagerByJson::AnalysisJson<Catalogue>(""));
    Log::RemoveSink(sink);
    EXPECT_EQ(warnings, std::vector<std::string>{"jsonPath IsNullOrEmpty"});

    // Broken JSON and a missing file end in the same exception with the same text, so a caller
    // can't tell them apart by it.
    for (const char* path : {"Config/Bad", "Config/Missing"}) {
        try {
            ConfigManagerByJson::AnalysisJson<Catalogue>(path);
            // Reached only when nothing was thrown. An exception of another type would pass the
            // catch below and fail the test as well.
            ADD_FAILURE() << path << " did not throw";
        } catch (const ConfigJsonError& e) {
            EXPECT_STREQ(e.what(), "JSon解析出错！ConfigManagerByJson/AnalysisJson");
        }
    }
}

}  // namespace
}  // namespace lh
