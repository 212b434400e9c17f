/*
 * Chooses the run's starting language by trying sources in order, each consulted only while none
 * before it gave a usable answer, and hands the result to LanguageLocalization. A static flag
 * shared by all instances lets only the first Awake do this.
 */
#include "core/LanguageMgr.h"

#include <cstdlib>

#include "core/LanguageLocalization.h"
#include "platform/automation/Runner.h"
#include "platform/base/Log.h"
#include "platform/store/AppConfig.h"

namespace lh {

namespace {
std::optional<Language> FromCode(const std::string& code) {
    if (code == "zh") return Language::Chinese;
    if (code == "en") return Language::English;
    return std::nullopt;
}
}  // namespace

Language LanguageMgr::FromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    // The first non-empty variable decides even when it is not Chinese: LC_ALL "C" with LANG
    // "zh_CN.UTF-8" gives English.
    for (const char* v : {lcAll, lcMessages, lang}) {
        if (!v || !*v) continue;
        // v[0] is not the terminator here, so reading v[1] stays inside the string even for "z".
        const bool zh = (v[0] == 'z' || v[0] == 'Z') && (v[1] == 'h' || v[1] == 'H');
        return zh ? Language::Chinese : Language::English;
    }
    return Language::English;
}

Language LanguageMgr::SystemLanguage() {
    return FromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

void LanguageMgr::Awake() {
    if (!_isFirstTimeSetLanguage) return;
    std::optional<Language> lang;
    const char* from = "";
    if (Runner* run = Runner::Current()) {
        // A code other than "zh" or "en" gives nullopt, so the search moves on to the
        // configuration.
        lang = FromCode(run->options().lang);
        from = "--lang";
    }
    if (!lang && AppConfig::Has("language")) {
        const std::string code = AppConfig::GetString("language");
        lang = FromCode(code);
        from = "config.json";
        if (!lang)
            Log::Warning("config.json: \"language\" must be \"zh\" or \"en\", not \"" + code + "\"; ignored");
    }
    if (!lang && CurrentLanguage) {
        lang = CurrentLanguage;
        from = "the scene";
    }
    if (!lang) {
        lang = SystemLanguage();
        from = "the system's locale";
    }
    const bool zh = *lang == Language::Chinese;
    Log::Debug(std::string("language ") + (zh ? "Chinese" : "English") + " (from " + from + ")");
    // False leaves the subtitle table as it is, so GetSubtitle finds nothing new after this call.
    LanguageLocalization::SetLanguage(zh ? "Chinese" : "English", false);
    _isFirstTimeSetLanguage = false;
}

}  // namespace lh
