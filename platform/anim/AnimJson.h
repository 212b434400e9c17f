#pragma once
// Reading of the animation data files (.arm.json, .anim.json, .fx.json): JSON parsing with
// "FILE:LINE: message" errors and small value readers.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace lh {

class AnimJson {
public:
    // `file` is the name shown in messages (the resource path with its extension).
    AnimJson(std::string file, const std::string& text) : file_(std::move(file)), text_(text) {}

    // Parses the text (a leading byte-order mark is skipped); false with error() set on a syntax error.
    bool Parse(nlohmann::json& out);
    // Records an error at the line found by `where`: quoted strings looked for one after the other
    // (e.g. an animation's name, then a track's, then a bad value), so the line is the first mention of
    // the last one found after the ones before it (line 1 when none is found). Returns false so
    // callers can `return Fail(...)`.
    bool Fail(const std::vector<std::string>& where, const std::string& message);
    bool Fail(const std::string& needle, const std::string& message) {
        return Fail(std::vector<std::string>{needle}, message);
    }
    const std::string& error() const { return error_; }
    const std::string& file() const { return file_; }

    // Reads the data file of a resource path (`ext` such as ".arm.json"; `kind` names it in messages).
    // Sets `shown` to the name used in messages; nullopt with `error` set when it is missing or unreadable.
    static std::optional<std::string> ReadResource(const std::string& path, const std::string& ext,
                                                   const std::string& kind, std::string& shown,
                                                   std::string& error);

    // Line (1-based) found by `where` as for Fail.
    int LineOf(const std::vector<std::string>& where) const;

    // A number that a float holds (a value beyond its range would turn into infinity).
    static bool IsNumber(const nlohmann::json& j) {
        return j.is_number() && std::abs(j.get<double>()) <= std::numeric_limits<float>::max();
    }
    static bool IsVec(const nlohmann::json& j, size_t n = 2);
    static Vec2 ToVec2(const nlohmann::json& j) { return {j[0].get<float>(), j[1].get<float>()}; }
    static Color ToColor(const nlohmann::json& j) {
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    }

private:
    std::string file_;
    const std::string& text_;
    std::string error_;
};

}  // namespace lh
