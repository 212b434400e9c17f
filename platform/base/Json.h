#pragma once
// JSON records through nlohmann-json with fields kept in the order they were set (ordered_json).
// This header pulls in the whole JSON library: include it only from .cpp files that build or read records,
// never from a header that many files include.
#include <cmath>
#include <cstdint>
#include <limits>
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
            return it->is_number() ? NumberAs<T>(*it, fallback) : fallback;
        } else if constexpr (std::is_convertible_v<T, std::string>) {
            return it->is_string() ? it->template get<std::string>() : fallback;
        } else {
            return fallback;
        }
    }

private:
    // A number as T when T can hold it, else the fallback: converting an out-of-range number is
    // undefined, and a file may hold 1e30 where a level index is expected.
    template <typename T>
    static T NumberAs(const OrderedJson& n, T fallback) {
        using Limits = std::numeric_limits<T>;
        if (n.is_number_unsigned()) {
            const auto v = n.template get<uint64_t>();
            if constexpr (std::is_integral_v<T>)
                return v <= static_cast<uint64_t>(Limits::max()) ? static_cast<T>(v) : fallback;
            else
                return static_cast<T>(v);
        }
        if (n.is_number_integer()) {
            const auto v = n.template get<int64_t>();
            if constexpr (std::is_integral_v<T>)
                return v >= static_cast<int64_t>(Limits::lowest()) && v <= static_cast<int64_t>(Limits::max())
                           ? static_cast<T>(v)
                           : fallback;
            else
                return static_cast<T>(v);
        }
        const double d = n.template get<double>();
        if (!std::isfinite(d)) return fallback;
        if constexpr (std::is_integral_v<T>) {
            // Compared as doubles; the bounds of a 64-bit integer round outward, so stay strictly inside.
            if (!(d > static_cast<double>(Limits::lowest()) - 1.0 &&
                  d < static_cast<double>(Limits::max()) + 1.0))
                return fallback;
            if (sizeof(T) >= sizeof(int64_t) && (d <= -9.2e18 || d >= 9.2e18)) return fallback;
            return static_cast<T>(d);
        } else {
            return d >= static_cast<double>(Limits::lowest()) && d <= static_cast<double>(Limits::max())
                       ? static_cast<T>(d)
                       : fallback;
        }
    }
};

}  // namespace lh
