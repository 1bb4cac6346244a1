/*
 * Turns local date-times into a count of seconds since the start of year 1 and back, and into
 * fixed-width text and back. Sums and differences both go through that count, so carries across
 * months and leap years need no code of their own. Turning a count into a date clamps it to years
 * 1 to 9999, while turning a date into a count checks nothing and relies on fields already in
 * range. Parsing checks the validity of what it read before returning it.
 */
#include "platform/clock/DateTime.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; IsValid tests the month before calling this.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a civil date, valid for any year (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the year before, which puts the leap day last. For
    // 1970-01-01 that gives year 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080
    // - 719468 is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}

struct CivilDate {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

CivilDate CivilFromDays(std::int64_t z) {
    z += 719468;
    // Division truncates toward zero, so negative values are shifted first to round down and keep
    // doe within 0 to 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = unsigned(z - era * 146097);
    // The corrections take out the leap days before dividing. The era's last day, 146096, becomes
    // 145999 and gives year 399, where plain division by 365 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {std::int64_t(yoe) + era * 400 + (m <= 2), m, d};
}

const std::int64_t kYearOneDays = DaysFromCivil(1, 1, 1);
// The last second of 9999-12-31: adding 1 counts that day in full, subtracting 1 steps back from
// the following midnight.
const std::int64_t kMaxSeconds = (DaysFromCivil(9999, 12, 31) - kYearOneDays + 1) * kSecondsPerDay - 1;

// Reads a fixed-width unsigned decimal field; false unless every character is a digit.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t width, int& out) {
    const char* first = text.data() + at;
    const char* last = first + width;
    // from_chars accepts a leading minus sign, so the digits are checked first. The field must lie
    // inside the text, which ParseDateTime ensures by comparing lengths.
    if (!std::all_of(first, last, [](char c) { return c >= '0' && c <= '9'; })) return false;
    return std::from_chars(first, last, out).ptr == last;
}

}  // namespace

bool LocalDateTime::IsValid() const {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    if (day < 1 || day > DaysInMonth(year, month)) return false;
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::int64_t LocalDateTime::SecondsSinceYearOne() const {
    const std::int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day)) - kYearOneDays;
    return days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSecondsSinceYearOne(std::int64_t seconds) {
    seconds = std::clamp<std::int64_t>(seconds, 0, kMaxSeconds);
    const std::int64_t days = seconds / kSecondsPerDay;
    const std::int64_t rest = seconds % kSecondsPerDay;
    const CivilDate date = CivilFromDays(days + kYearOneDays);
    return {int(date.year),   int(date.month),     int(date.day),
            int(rest / 3600), int(rest / 60 % 60), int(rest % 60)};
}

TimeSpan operator-(const LocalDateTime& later, const LocalDateTime& earlier) {
    return TimeSpan::FromSeconds(later.SecondsSinceYearOne() - earlier.SecondsSinceYearOne());
}

LocalDateTime operator+(const LocalDateTime& at, TimeSpan span) {
    // The division truncates toward zero, so 2500 ms moves on by 2 seconds and -1500 ms moves back
    // by 1.
    return LocalDateTime::FromSecondsSinceYearOne(at.SecondsSinceYearOne() + span.TotalMilliseconds() / 1000);
}

std::string FormatDateTime(const LocalDateTime& at) {
    // Six fields of up to 11 characters, five separators and the terminator need 72 bytes, so even
    // out-of-range fields fit.
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", at.year, at.month, at.day, at.hour,
                  at.minute, at.second);
    return text;
}

std::optional<LocalDateTime> ParseDateTime(std::string_view text) {
    // "YYYY-MM-DDTHH:MM:SS": separators at fixed places, digits everywhere else.
    static constexpr std::string_view kShape = "0000-00-00T00:00:00";
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] != '0' && text[i] != kShape[i]) return std::nullopt;
    LocalDateTime at;
    const bool digits = ReadDigits(text, 0, 4, at.year) && ReadDigits(text, 5, 2, at.month) &&
                        ReadDigits(text, 8, 2, at.day) && ReadDigits(text, 11, 2, at.hour) &&
                        ReadDigits(text, 14, 2, at.minute) && ReadDigits(text, 17, 2, at.second);
    // The digits alone would let 2025-02-29 through; IsValid rejects it.
    if (!digits || !at.IsValid()) return std::nullopt;
    return at;
}

std::string FormatFileStamp(const LocalDateTime& at) {
    char text[80];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", at.year, at.month, at.day, at.hour,
                  at.minute, at.second);
    return text;
}

}  // namespace engine
