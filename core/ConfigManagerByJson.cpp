/*
 * Supplies the non-template steps of the JSON reader: the empty-path check and the text load.
 */
#include "core/ConfigManagerByJson.h"

#include "platform/base/Log.h"
#include "platform/base/Resources.h"

namespace lh {

bool ConfigManagerByJson::CheckPath(const std::string& jsonPath) {
    if (!jsonPath.empty()) return true;
    Log::Warning("jsonPath IsNullOrEmpty");
    return false;
}

std::string ConfigManagerByJson::LoadOrThrow(const std::string& jsonPath) {
    auto text = Resources::LoadText(jsonPath);
    // Thrown outside AnalysisJson's try block, so it reaches the caller directly.
    if (!text) throw ConfigJsonError();
    return std::move(*text);
}

}  // namespace lh
