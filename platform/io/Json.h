#pragma once
// JSON records through nlohmann-json with fields kept in the order they were set (ordered_json).
// This header pulls in the whole JSON library: include it only from .cpp files that build or read records,
// never from a header that many files include.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace lh {

using OrderedJson = nlohmann::ordered_json;

class Json {
public:
    // Parses text (a leading UTF-8 byte-order mark is skipped); nullopt with "offset N: ..." on bad input.
    static std::optional<OrderedJson> Parse(std::string_view text, std::string* error = nullptr);
    // Compact text ({"a":1,"b":"x"}); invalid UTF-8 in strings is replaced instead of throwing.
    static std::string Dump(const OrderedJson& value);
    // A whole file; nullopt with a message when it cannot be read or does not parse.
    static std::optional<OrderedJson> LoadFile(const std::string& file, std::string* error = nullptr);
    // Writes the compact text atomically (see Files::WriteAtomic).
    static bool SaveFile(const std::string& file, const OrderedJson& value, std::string* error = nullptr);

    // A field of an object when it exists with a matching type, else the fallback (never throws).
    template <typename T>
    static T Get(const OrderedJson& object, const std::string& key, T fallback) {
        if (!object.is_object()) return fallback;
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if constexpr (std::is_same_v<T, bool>) {
            return it->is_boolean() ? it->template get<bool>() : fallback;
        } else if constexpr (std::is_arithmetic_v<T>) {
            return it->is_number() ? it->template get<T>() : fallback;
        } else if constexpr (std::is_convertible_v<T, std::string>) {
            return it->is_string() ? it->template get<std::string>() : fallback;
        } else {
            return fallback;
        }
    }
};

}  // namespace lh
