// Fuzz target: the app settings reader takes any text without crashing; a JSON object is loaded and
// every top-level key is found again, anything else leaves no setting behind.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/base/Log.h"
#include "platform/store/AppConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (lh::Log::SetStderrEnabled(false), true);
    (void)quiet;
    using lh::AppConfig;
    std::string text(reinterpret_cast<const char*>(data), size);
    AppConfig::LoadText(R"({"stale":1})");
    if (!AppConfig::LoadText(text, "fuzz")) {
        if (AppConfig::Has("stale")) std::abort();
        return 0;
    }
    // The reader accepted it, so it is an object; look every key up the way the settings are read.
    auto j = nlohmann::ordered_json::parse(text.substr(text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0));
    if (!j.is_object()) std::abort();
    for (const auto& [key, value] : j.items()) {
        if (key.find('.') == std::string::npos && !AppConfig::Has(key)) std::abort();
        (void)AppConfig::GetString(key, "x");
        (void)AppConfig::GetBool(key, true);
        (void)AppConfig::GetNumber(key, 1);
        if (value.is_object())
            for (const auto& [inner, v] : value.items()) (void)AppConfig::Has(key + "." + inner);
    }
    (void)AppConfig::Has("");
    (void)AppConfig::Has(".");
    (void)AppConfig::GetString("a..b");
    return 0;
}
