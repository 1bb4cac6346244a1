#pragma once
// Local calendar date-times and the spans between them, with the one text form the game stores.
// Arithmetic is on the local wall clock (a day is always 24 hours), which is what "time away" means
// to the player.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed length of time, kept in whole milliseconds.
class TimeSpan {
public:
    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromMilliseconds(std::int64_t ms) { return TimeSpan(ms); }
    static constexpr TimeSpan FromSeconds(std::int64_t s) { return TimeSpan(s * 1000); }
    static constexpr TimeSpan FromMinutes(std::int64_t m) { return FromSeconds(m * 60); }
    static constexpr TimeSpan FromHours(std::int64_t h) { return FromMinutes(h * 60); }

    constexpr std::int64_t TotalMilliseconds() const { return ms_; }
    constexpr double TotalSeconds() const { return double(ms_) / 1000.0; }
    constexpr double TotalMinutes() const { return double(ms_) / 60000.0; }
    constexpr double TotalHours() const { return double(ms_) / 3600000.0; }
    // Whole hours in the whole span, days included (26 h 5 min -> 26). Truncates toward zero.
    constexpr std::int64_t WholeHours() const { return ms_ / 3600000; }
    // The minutes part, 0 to 59 (negative for a negative span).
    constexpr int Minutes() const { return int(ms_ / 60000 % 60); }
    // The seconds part, 0 to 59 (negative for a negative span).
    constexpr int Seconds() const { return int(ms_ / 1000 % 60); }

    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ms_ + other.ms_); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ms_ - other.ms_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ms_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    constexpr explicit TimeSpan(std::int64_t ms) : ms_(ms) {}
    std::int64_t ms_ = 0;
};

// A date and time on the local wall clock, to the second. Years 1 to 9999.
struct LocalDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    constexpr auto operator<=>(const LocalDateTime&) const = default;

    // Whether every field is inside its calendar range (day within its month, leap years included).
    bool IsValid() const;
    // Seconds since 0001-01-01T00:00:00 on the proleptic Gregorian calendar.
    std::int64_t SecondsSinceYearOne() const;
    // The inverse of SecondsSinceYearOne; clamps to the supported years.
    static LocalDateTime FromSecondsSinceYearOne(std::int64_t seconds);
};

// Whole seconds between two date-times: later - earlier is positive.
TimeSpan operator-(const LocalDateTime& later, const LocalDateTime& earlier);
// Moves a date-time by a span; sub-second parts of the span are dropped.
LocalDateTime operator+(const LocalDateTime& at, TimeSpan span);

// The stored text form, "2026-12-23T10:30:00": fixed width, independent of any locale.
std::string FormatDateTime(const LocalDateTime& at);
// Reads exactly the form FormatDateTime writes; anything else (other separators, missing fields,
// an impossible date) gives nothing rather than a guess.
std::optional<LocalDateTime> ParseDateTime(std::string_view text);
// A compact stamp for file names, "20261223T103000".
std::string FormatFileStamp(const LocalDateTime& at);

}  // namespace engine
