// The date and time form accepted for the advert switch date.
#include <gtest/gtest.h>

#include "shell/ads/DateTimeText.h"

namespace lh {
namespace {

// Checks which texts DateTimeText::Parse takes and which moment each one gives. Results are turned
// into whole milliseconds since the clock's epoch, so they can be compared with plain integers; a
// refused text comes back as a result that tests false.
long long EpochMillis(const DateTimeText::TimePoint& t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

TEST(DateTimeText, ReadsDatesAndTimesWithZones) {
    // A zone ahead of UTC is subtracted and one behind it is added: 18:30-0130 is 20:00 UTC, hence
    // the extra 5400000 ms.
    const std::pair<const char*, long long> cases[] = {
        {"2024-06-01T18:30:15Z", 1717266615000LL},
        {"2024-06-01T18:30:15+08:00", 1717266615000LL - 8 * 3600000LL},
        {"2024-06-01 18:30-0130", 1717266600000LL + 5400000LL},
        {"  2024/06/01T18:30:15.25Z ", 1717266615250LL},
        {"2024-02-29T00:00Z", 1709164800000LL},
    };
    for (auto [text, millis] : cases) {
        auto t = DateTimeText::Parse(text);
        ASSERT_TRUE(t) << text;
        EXPECT_EQ(EpochMillis(*t), millis) << text;
    }
    // Without a zone: the device's local time; far dates are held to the clock's range.
    EXPECT_TRUE(DateTimeText::Parse("2024-06-01"));
    EXPECT_TRUE(DateTimeText::Parse("2024-06-01 18:30:15"));
    EXPECT_EQ(DateTimeText::Parse("2999-01-01T00:00:00Z"), DateTimeText::TimePoint::max());
    EXPECT_EQ(DateTimeText::Parse("2999-01-01"), DateTimeText::TimePoint::max());
}

// Near misses must be refused, not repaired: 2023-02-29 fails because 2023 is no leap year, while
// 2024-02-29 passes above.
TEST(DateTimeText, RefusesAnythingElse) {
    for (const char* bad : {"", "next tuesday", "2024-6-1", "2024-06/01", "2023-02-29", "2024-13-01",
                            "2024-06-01T25:00", "2024-06-01T18:60", "2024-06-01T18", "2024-06-01T18:30:15X",
                            "2024-06-01T18:30+8", "2024-06-01T18:30:15.", "20240601"})
        EXPECT_FALSE(DateTimeText::Parse(bad)) << bad;
}

}  // namespace
}  // namespace lh
