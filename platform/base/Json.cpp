/*
 * Parses and writes JSON records, reporting failures as an empty result or false with a message;
 * file access goes through Files.
 */
#include "platform/base/Json.h"

#include "platform/base/Files.h"

namespace lh {

std::optional<OrderedJson> Json::Parse(std::string_view text, std::string* error) {
    // Reported offsets count from behind the mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    try {
        return OrderedJson::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // Caught before the general case, which has no byte position to report.
        if (error) *error = "offset " + std::to_string(e.byte) + ": " + e.what();
    } catch (const std::exception& e) {
        // Errors other than syntax land here, such as a number too large for a double.
        if (error) *error = e.what();
    }
    return std::nullopt;
}

std::string Json::Dump(const OrderedJson& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<OrderedJson> Json::LoadFile(const std::string& file, std::string* error) {
    auto text = Files::ReadText(file);
    if (!text) {
        if (error) *error = "cannot read " + file;
        return std::nullopt;
    }
    std::string err;
    auto j = Parse(*text, &err);
    if (!j && error) *error = file + ": " + err;
    return j;
}

bool Json::SaveFile(const std::string& file, const OrderedJson& value, std::string* error) {
    return Files::WriteAtomic(file, Dump(value), false, error);
}

}  // namespace lh
