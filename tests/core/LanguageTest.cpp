// Text tables, the run's first language and the JSON resource reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/ConfigManagerByJson.h"
#include "core/LanguageLocalization.h"
#include "core/LanguageMgr.h"
#include "platform/base/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/AppConfig.h"
#include "tests/core/CoreTestSupport.h"

namespace lh {
namespace {

using test::AssetDir;

TEST(TextTable, LinesSplitAtEqualsWithoutTrimming) {
    struct Case {
        const char* text;
        std::map<std::string, std::string> want;
        // The number of warnings expected for the whole text, so zero also asserts that a line is
        // accepted silently.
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
        // The sink refers to this case's vector and is removed right after parsing; left in place,
        // it would write to a dead vector during the next case.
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
    // This sink takes every level, so the size check below also shows that nothing but the one
    // message was logged.
    int sink = Log::AddSink([&](LogLevel, std::string_view t) { warnings.emplace_back(t); });
    std::map<std::string, std::string> got;
    LanguageLocalization::ParseTable("a=1\nbroken", "LanguageLocalization/English", got);
    Log::RemoveSink(sink);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("LanguageLocalization/English line 2"), std::string::npos) << warnings[0];
}

// The scene asks for English, the opposite of the Chinese most runs here start with, so the
// language in force afterwards tells which source won.
SceneRegistrar regLang("CoreLangScene", [] {
    GameObject::Create("LanguageMgr")->AddComponent<LanguageMgr>()->CurrentLanguage = Language::English;
});

TEST(FirstLanguage, SetOncePerRunFromTheSceneOrTheLangOption) {
    // The folder is set up before any app starts, so each run reads these two tables. Only the
    // Chinese one has CR LF endings, which is why its value keeps a CR below.
    AssetDir assets;
    assets.Write("LanguageLocalization/Chinese.txt", "hello=你好\r\n");
    assets.Write("LanguageLocalization/English.txt", "hello=Hello\n");
    {
        test::TestApp app;  // the services' language (Chinese) comes first, the scene's does nothing
        app.Start("CoreLangScene");
        EXPECT_TRUE(LanguageLocalization::IsChinese);
        EXPECT_EQ(LanguageLocalization::GetLanguage("hello"), "你好\r");
        LanguageLocalization::SetLanguage("English", false);  // the user's switch
        SceneManager::LoadScene("CoreLangScene");             // a second visit keeps it
        app.Frames(2);
        EXPECT_FALSE(LanguageLocalization::IsChinese);
        EXPECT_EQ(LanguageLocalization::GetLanguage("hello"), "Hello");
        // A missing key gives no value at all, which callers can tell from a key with an empty
        // text.
        EXPECT_EQ(LanguageLocalization::GetLanguage("missing"), std::nullopt);
    }
    {
        test::TestApp app(test::Cfg(false, ""));  // a run that starts in the scene, without --lang
        // The flag is static and an earlier run in this process may have used it up, so it is set
        // again by hand to let the scene choose.
        LanguageMgr::_isFirstTimeSetLanguage = true;
        SceneManager::StartFirstScene("CoreLangScene");
        EXPECT_FALSE(LanguageLocalization::IsChinese);
        EXPECT_EQ(LanguageLocalization::SpritePath("跳过"), "LanguageLocalization/Sprites/ENGSprite/跳过");
    }
    for (const char* lang : {"zh", "en"}) {
        // A new app for each option. With zh the scene's wish for English must lose.
        test::TestApp app(test::Cfg(true, lang));
        app.Start("CoreLangScene");
        EXPECT_EQ(LanguageLocalization::IsChinese, std::string(lang) == "zh") << lang;
    }
}

TEST(FirstLanguage, WithoutTheOptionConfigJsonThenTheSystemDecides) {
    struct Locale {
        // Null stands for a variable that is not set. An empty string is passed over in the same
        // way, so "", "" and zh_TW give Chinese.
        const char *lcAll, *lcMessages, *lang;
        Language want;
    };
    // The first variable with a text decides alone, even when it names no language: C in LC_ALL
    // gives English although LANG says zh_CN.
    const Locale locales[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", Language::Chinese}, {"", "", "zh_TW", Language::Chinese},
        {nullptr, nullptr, "C.UTF-8", Language::English},     {nullptr, nullptr, nullptr, Language::English},
        {"en_US.UTF-8", nullptr, "zh_CN", Language::English},  // LC_ALL comes first
        {"C", nullptr, "zh_CN", Language::English},           {nullptr, "zh_HK", "en_GB", Language::Chinese},
    };
    for (const Locale& l : locales)
        EXPECT_EQ(LanguageMgr::FromLocale(l.lcAll, l.lcMessages, l.lang), l.want)
            << (l.lcAll ? l.lcAll : "-") << " " << (l.lcMessages ? l.lcMessages : "-") << " "
            << (l.lang ? l.lang : "-");

    // Whole runs: --lang, then config.json's "language", then the system's locale.
    struct Run {
        const char* option;  // --lang ("" for none)
        const char* config;  // config.json's text ("" for none)
        const char* lang;    // LANG
        bool chinese;
        int warnings;
    };
    // In the fifth run all three sources are present and the option zh beats both the config's en
    // and the English locale. In the last one fr is dropped with a warning and the locale decides.
    const Run runs[] = {
        {"", "", "zh_CN.UTF-8", true, 0},
        {"", "", "en_US.UTF-8", false, 0},
        {"", R"({"language":"en"})", "zh_CN.UTF-8", false, 0},
        {"", R"({"language":"zh"})", "C.UTF-8", true, 0},
        {"zh", R"({"language":"en"})", "en_US.UTF-8", true, 0},
        {"", R"({"language":"fr"})", "zh_CN.UTF-8", true, 1},  // not a language of the app: ignored
    };
    // Copied into strings because the pointer from getenv may become invalid once the environment
    // is changed below.
    const std::string saved = std::getenv("LANG") ? std::getenv("LANG") : "";
    const std::string savedAll = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
    const std::string savedMessages = std::getenv("LC_MESSAGES") ? std::getenv("LC_MESSAGES") : "";
    // Both rank above LANG, so a value set on the machine running the tests would override the one
    // each run sets.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    for (const Run& r : runs) {
        SCOPED_TRACE(std::string(r.option) + " " + r.config + " " + r.lang);
        setenv("LANG", r.lang, 1);
        test::TestApp app(test::Cfg(true, r.option));
        // Loaded before Start, so that the config is in place when the run settles its language.
        if (*r.config) AppConfig::LoadText(r.config);
        app.Start("CoreLangScene");
        EXPECT_EQ(LanguageLocalization::IsChinese, r.chinese);
        int warnings = 0;
        for (const auto& l : app.Logs()) warnings += l.level == LogLevel::Warning;
        EXPECT_EQ(warnings, r.warnings);
        // The config is shared by the whole process, so it is emptied to keep this run's language
        // out of the next one.
        AppConfig::Clear();
    }
    auto restore = [](const char* name, const std::string& value) {
        // Unset and empty variables were both saved as an empty string, and both are put back as
        // unset.
        if (value.empty())
            unsetenv(name);
        else
            setenv(name, value.c_str(), 1);
    };
    restore("LANG", saved);
    restore("LC_ALL", savedAll);
    restore("LC_MESSAGES", savedMessages);
}

struct Catalogue {
    std::string Name;
    std::vector<int> Items;
};
// The generated reader requires each listed field, so JSON without Name or Items throws. The macro
// has to stand in the namespace of the type.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Catalogue, Name, Items)

TEST(AnalysisJson, RecordOrNothingOrTheNamedError) {
    AssetDir assets;
    assets.Write("Config/Good.json", R"({"Name":"more","Items":[1,2]})");
    assets.Write("Config/Bad.json", R"({"Name":)");
    // Resource paths are given without the .json ending that the file on disk has.
    auto good = ConfigManagerByJson::AnalysisJson<Catalogue>("Config/Good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->Name, "more");
    EXPECT_EQ(good->Items, (std::vector<int>{1, 2}));

    std::vector<std::string> warnings;
    int sink = Log::AddSink([&](LogLevel l, std::string_view t) {
        if (l == LogLevel::Warning) warnings.emplace_back(t);
    });
    // An empty path is a warning and an empty result, not an exception, unlike the two failures
    // below.
    EXPECT_FALSE(ConfigManagerByJson::AnalysisJson<Catalogue>(""));
    Log::RemoveSink(sink);
    EXPECT_EQ(warnings, std::vector<std::string>{"jsonPath IsNullOrEmpty"});

    // Broken JSON and a missing file end in the same error type and text, so a caller cannot tell
    // them apart by the message.
    for (const char* path : {"Config/Bad", "Config/Missing"}) {
        try {
            ConfigManagerByJson::AnalysisJson<Catalogue>(path);
            // Reached only when nothing was thrown; without it a silent success would pass the
            // test.
            ADD_FAILURE() << path << " did not throw";
        } catch (const ConfigJsonError& e) {
            EXPECT_STREQ(e.what(), "JSon解析出错！ConfigManagerByJson/AnalysisJson");
        }
    }
}

}  // namespace
}  // namespace lh
