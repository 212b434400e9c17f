#pragma once
// Reads a date and time written as text (the form accepted for the advert switch date):
//   2024-06-01                      midnight, device local time
//   2024-06-01 18:30  2024-06-01T18:30:15  2024-06-01T18:30:15.250   device local time
//   2024-06-01T18:30:15Z  2024-06-01T18:30:15+08:00  2024-06-01 18:30+0800   with a zone
// "/" may stand for "-" in the date. Surrounding spaces are ignored; anything else fails.
#include <chrono>
#include <optional>
#include <string_view>

namespace lh {

class DateTimeText {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static std::optional<TimePoint> Parse(std::string_view text);
};

}  // namespace lh
