/*
 * Turns floating-point numbers into text through one shared template, and rounds halves to even.
 */
#include "platform/base/Format.h"

#include <charconv>
#include <cmath>

namespace lh {

namespace {
template <typename T>
std::string Shortest(T v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, res.ptr);
    // Negative zero would otherwise show its sign.
    if (s == "-0") s = "0";
    return s;
}
}  // namespace

std::string FormatNumber(double v) {
    return Shortest(v);
}
std::string FormatNumber(float v) {
    return Shortest(v);
}

// nearbyint follows the current rounding mode; by default 2.5 gives 2 and 3.5 gives 4.
int RoundToEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace lh
