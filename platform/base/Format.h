#pragma once
// Default text of numbers: the shortest form that reads back as the same value.
#include <string>

namespace lh {

std::string FormatNumber(double v);
std::string FormatNumber(float v);
inline std::string FormatNumber(int v) {
    return std::to_string(v);
}
inline std::string FormatNumber(long v) {
    return std::to_string(v);
}
inline std::string FormatNumber(long long v) {
    return std::to_string(v);
}

// Rounds halves to the even neighbour (banker's rounding).
int RoundToEven(double v);

}  // namespace lh
