#pragma once
// Reads a JSON text resource into a record by the record's JSON mapping (from_json / the nlohmann
// field macros: object keys are the record's field names, lists are arrays).
//   auto cfg = ConfigManagerByJson::AnalysisJson<SpreadUIConfig>("Config/Oppo/SpreadUIConfig");
// An empty path logs a warning and gives nothing; a missing or malformed resource throws ConfigJsonError.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/ConfigJsonError.h"

namespace lh {

class ConfigManagerByJson {
public:
    template <typename T>
    static std::optional<T> AnalysisJson(const std::string& jsonPath) {
        if (!CheckPath(jsonPath)) return std::nullopt;
        std::string text = LoadOrThrow(jsonPath);
        try {
            auto j = nlohmann::ordered_json::parse(text);
            return j.template get<T>();
        } catch (const std::exception&) {
            throw ConfigJsonError();
        }
    }

private:
    // False (with the warning "jsonPath IsNullOrEmpty") for an empty path.
    static bool CheckPath(const std::string& jsonPath);
    // The resource's text; throws ConfigJsonError when it does not exist.
    static std::string LoadOrThrow(const std::string& jsonPath);
};

}  // namespace lh
