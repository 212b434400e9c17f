#include "platform/anim/AnimJson.h"

#include <algorithm>

#include "platform/base/Resources.h"

namespace lh {

namespace {
int LineAtOffset(const std::string& text, size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}
}  // namespace

bool AnimJson::Parse(nlohmann::json& out) {
    // The parser starts after the mark, so its byte positions lack these 3 bytes; they are added
    // back before lines are counted.
    size_t skip = text_.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    try {
        out = nlohmann::json::parse(text_.begin() + static_cast<std::ptrdiff_t>(skip), text_.end());
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // The reported byte is 1-based and points at the character that broke the parse.
        size_t at = e.byte > 0 ? e.byte - 1 + skip : skip;
        std::string what = e.what();
        auto colon = what.rfind(": ");
        error_ = file_ + ":" + std::to_string(LineAtOffset(text_, at)) + ": not valid JSON" +
                 (colon != std::string::npos ? what.substr(colon) : "");
        return false;
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("1e999"): the reader names it between quotes.
        std::string what = e.what();
        size_t open = what.find('\''), close = what.rfind('\'');
        size_t at = std::string::npos;
        if (open != std::string::npos && close > open + 1)
            at = text_.find(what.substr(open + 1, close - open - 1), skip);
        auto colon = what.rfind("] ");
        error_ = file_ + ":" + std::to_string(at == std::string::npos ? 1 : LineAtOffset(text_, at)) +
                 ": not valid JSON: " + (colon != std::string::npos ? what.substr(colon + 2) : what);
        return false;
    }
}

int AnimJson::LineOf(const std::vector<std::string>& where) const {
    size_t at = std::string::npos;
    for (const auto& needle : where) {
        // An empty name, such as the track path of the animated object itself, gives nothing to
        // search for.
        if (needle.empty()) continue;
        auto found = text_.find("\"" + needle + "\"", at == std::string::npos ? 0 : at);
        if (found == std::string::npos) break;
        at = found;
    }
    return at == std::string::npos ? 1 : LineAtOffset(text_, at);
}

bool AnimJson::Fail(const std::vector<std::string>& where, const std::string& message) {
    // The first error stays, so a later, more general one cannot replace it.
    if (error_.empty()) error_ = file_ + ":" + std::to_string(LineOf(where)) + ": " + message;
    return false;
}

bool AnimJson::IsVec(const nlohmann::json& j, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    return std::all_of(j.begin(), j.end(), [](const nlohmann::json& v) { return IsNumber(v); });
}

std::optional<std::string> AnimJson::ReadResource(const std::string& path, const std::string& ext,
                                                  const std::string& kind, std::string& shown,
                                                  std::string& error) {
    shown = path + ext;
    std::string file = Resources::ResolvePath(path, {ext});
    if (file.empty()) {
        error = "no " + kind + " file " + shown;
        return std::nullopt;
    }
    auto text = ReadWholeFile(file);
    if (!text) error = "cannot read " + shown;
    return text;
}

}  // namespace lh
