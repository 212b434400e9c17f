#pragma once
// The error of the JSON resource reader: a missing or malformed resource.
#include <stdexcept>
#include <string>

namespace lh {

class ConfigJsonError : public std::runtime_error {
public:
    ConfigJsonError() : std::runtime_error(kMessage) {}
    static constexpr const char* kMessage = "JSon解析出错！ConfigManagerByJson/AnalysisJson";
};

}  // namespace lh
