/*
 * Reads the text in one left-to-right pass and turns it into a system_clock time point. Parse
 * trims the text, then moves a Reader over the date, an optional time and an optional zone, giving
 * up with nullopt at the first field that does not fit. With a zone the seconds come from plain
 * calendar arithmetic; without one mktime applies the device's own zone rules. Both ways end in
 * FromSeconds, which clamps to the clock's range.
 */
#include "shell/ads/DateTimeText.h"

#include <cctype>
#include <ctime>

namespace lh {

namespace {

struct Reader {
    std::string_view s;
    size_t i = 0;
    bool AtEnd() const { return i >= s.size(); }
    char Peek() const { return AtEnd() ? '\0' : s[i]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++i;
        return true;
    }
    // Exactly n decimal digits.
    bool Digits(int n, int& out) {
        // The length is checked before indexing, and i and out change only on success, so a failed
        // read leaves the cursor where it was.
        if (i + static_cast<size_t>(n) > s.size()) return false;
        int v = 0;
        for (int k = 0; k < n; ++k) {
            char c = s[i + static_cast<size_t>(k)];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        i += static_cast<size_t>(n);
        out = v;
        return true;
    }
};

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, since it indexes the table; Parse tests the month before it calls this.
int DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
long long DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so the leap day comes last and January and February belong to
    // the year before. For 2024-03-01: era 5, yoe 24, doy 0, doe 8766, giving 730485 + 8766 -
    // 719468 = 19783 days.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Seconds since 1970 as a time point, held to the clock's range (its ticks cover about 1678 to 2262).
DateTimeText::TimePoint FromSeconds(long long secs, int millis) {
    using namespace std::chrono;
    using Tp = DateTimeText::TimePoint;
    // One second is kept free at each end, so adding the milliseconds cannot overflow the clock's
    // ticks.
    const long long maxSecs = duration_cast<seconds>(Tp::max().time_since_epoch()).count() - 1;
    const long long minSecs = duration_cast<seconds>(Tp::min().time_since_epoch()).count() + 1;
    if (secs >= maxSecs) return Tp::max();
    if (secs <= minSecs) return Tp::min();
    return Tp(duration_cast<system_clock::duration>(seconds(secs) + milliseconds(millis)));
}

std::string_view Trim(std::string_view t) {
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    return t;
}

}  // namespace

std::optional<DateTimeText::TimePoint> DateTimeText::Parse(std::string_view text) {
    Reader r{Trim(text)};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
    if (!r.Digits(4, year)) return std::nullopt;
    // The first separator fixes the second: "2024/06/01" passes, "2024-06/01" fails.
    char sep = r.Peek();
    if (sep != '-' && sep != '/') return std::nullopt;
    r.Take(sep);
    if (!r.Digits(2, month) || !r.Take(sep) || !r.Digits(2, day)) return std::nullopt;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;

    bool hasZone = false;
    int zoneMinutes = 0;
    if (!r.AtEnd()) {
        if (!r.Take('T') && !r.Take(' ')) return std::nullopt;
        if (!r.Digits(2, hour) || !r.Take(':') || !r.Digits(2, minute)) return std::nullopt;
        if (r.Take(':')) {
            if (!r.Digits(2, second)) return std::nullopt;
            if (r.Take('.')) {
                int digits = 0, frac = 0;
                while (std::isdigit(static_cast<unsigned char>(r.Peek()))) {
                    // Digits after the third are dropped, not rounded: ".2509" gives 250. The loop
                    // below pads short fractions, so ".5" gives 500.
                    if (digits < 3) frac = frac * 10 + (r.Peek() - '0');
                    ++digits;
                    ++r.i;
                }
                if (digits == 0) return std::nullopt;
                for (int k = digits; k < 3; ++k) frac *= 10;
                millis = frac;
            }
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
        if (r.Take('Z')) {
            hasZone = true;
        } else if (r.Peek() == '+' || r.Peek() == '-') {
            int sign = r.Peek() == '-' ? -1 : 1;
            ++r.i;
            int zh = 0, zm = 0;
            if (!r.Digits(2, zh)) return std::nullopt;
            // Zone minutes may follow a colon, follow directly or be left out: "+08:00", "+0800"
            // and "+08" all give 480.
            if (r.Take(':')) {
                if (!r.Digits(2, zm)) return std::nullopt;
            } else if (!r.AtEnd() && !r.Digits(2, zm)) {
                return std::nullopt;
            }
            if (zh > 14 || zm > 59) return std::nullopt;
            hasZone = true;
            zoneMinutes = sign * (zh * 60 + zm);
        }
        if (!r.AtEnd()) return std::nullopt;
    }

    if (hasZone) {
        // The offset is subtracted to reach UTC: 18:30+08:00 is 1110 - 480 = 630 minutes, or
        // 10:30Z.
        long long secs = DaysFromCivil(year, month, day) * 86400LL + hour * 3600LL + minute * 60LL + second -
                         zoneMinutes * 60LL;
        return FromSeconds(secs, millis);
    }
    // Device local time.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value makes mktime work out itself whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return FromSeconds(static_cast<long long>(t), millis);
}

}  // namespace lh
