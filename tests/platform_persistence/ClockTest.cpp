/*
 * Tests calendar date-times, the spans between them, and a clock that is either frozen or follows
 * the system. Parsing is checked against formatting, and subtraction against addition, so each
 * pair has to agree. A frozen clock allows exact expectations because it moves just through
 * Advance and SetOffset, while the system clock tests allow for time passing between two readings.
 * The time zone test changes the process environment through a scoped helper that puts it back.
 */
#include "platform/clock/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace persistence_test {
namespace {

using engine::LocalDateTime;
using engine::TimeSpan;

constexpr LocalDateTime kChristmasEve{2026, 12, 23, 10, 30, 0};

// The cases take in the first and last dates used, a leap day, and one-digit fields that must be
// padded with zeros.
TEST(DateTime, TextFormRoundTrips) {
    const LocalDateTime cases[] = {
        kChristmasEve, {1, 1, 1, 0, 0, 0}, {9999, 12, 31, 23, 59, 59}, {2024, 2, 29, 7, 5, 9}};
    for (const LocalDateTime& at : cases) {
        const std::string text = engine::FormatDateTime(at);
        EXPECT_EQ(engine::ParseDateTime(text), at) << text;
    }
    EXPECT_EQ(engine::FormatDateTime(kChristmasEve), "2026-12-23T10:30:00");
    EXPECT_EQ(engine::FormatFileStamp(kChristmasEve), "20261223T103000");
}

// Parsing takes one exact layout and real calendar dates; anything else gives nullopt instead of
// being rounded to a nearby valid time.
TEST(DateTime, TextsThatAreNotTheStoredFormAreRefused) {
    const char* cases[] = {
        "",
        "2026-12-23",
        "2026-12-23 10:30:00",     // other separator
        "12/23/2026 10:30:00 AM",  // a regional form
        "2026-12-23T10:30:00Z",    // trailing zone
        " 2026-12-23T10:30:00",    // leading space
        "2026-12-23T10:30:0",      // short field
        "+026-12-23T10:30:00",     // sign in a digit place
        "2026-13-01T00:00:00",     // month 13
        "2026-02-29T00:00:00",     // not a leap year
        "1900-02-29T00:00:00",     // century, not a leap year
        "2026-04-31T00:00:00",     // April has 30 days
        "2026-12-00T00:00:00",     // day 0
        "0000-01-01T00:00:00",     // year 0
        "2026-12-23T24:00:00",     // hour 24
        "2026-12-23T10:60:00",     // minute 60
        "2026-12-23T10:30:60",     // leap second
    };
    for (const char* text : cases) EXPECT_EQ(engine::ParseDateTime(text), std::nullopt) << text;
    // 2000 divides by 400 and so is a leap year, unlike 1900 above.
    EXPECT_TRUE(engine::ParseDateTime("2000-02-29T00:00:00"));
}

TEST(DateTime, DifferencesCountWholeSecondsAcrossTheCalendar) {
    struct Case {
        LocalDateTime earlier, later;
        std::int64_t seconds;
    };
    // From 28 February to 1 March is two days in 2024, which has a 29th, and one day in 2023. The
    // last row runs backwards, so its difference is negative.
    const Case cases[] = {
        {kChristmasEve, {2026, 12, 23, 10, 32, 30}, 150},
        {{2026, 12, 31, 23, 59, 59}, {2027, 1, 1, 0, 0, 0}, 1},
        {{2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}, 2 * 86400},
        {{2023, 2, 28, 12, 0, 0}, {2023, 3, 1, 12, 0, 0}, 86400},
        {{2026, 12, 23, 10, 30, 0}, {2026, 12, 22, 10, 30, 0}, -86400},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((c.later - c.earlier).TotalMilliseconds(), c.seconds * 1000)
            << engine::FormatDateTime(c.later);
        EXPECT_EQ(c.earlier + (c.later - c.earlier), c.later);
    }
}

TEST(TimeSpan, PartsAndTotals) {
    const TimeSpan away = TimeSpan::FromHours(26) + TimeSpan::FromMinutes(5) + TimeSpan::FromSeconds(30);
    // Whole hours are not wrapped at 24, while minutes and seconds are what remains after the
    // larger units.
    EXPECT_EQ(away.WholeHours(), 26);
    EXPECT_EQ(away.Minutes(), 5);
    EXPECT_EQ(away.Seconds(), 30);
    EXPECT_DOUBLE_EQ(away.TotalMinutes(), 26 * 60 + 5.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(150).TotalMinutes(), 2.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(150).TotalSeconds(), 150);
    const TimeSpan back = -TimeSpan::FromSeconds(150);
    EXPECT_DOUBLE_EQ(back.TotalMinutes(), -2.5);
    // -150 s is -2 min and -30 s: the part is cut towards zero, where rounding down would give -3.
    EXPECT_EQ(back.Minutes(), -2);
    EXPECT_LT(back, TimeSpan{});
}

TEST(Clock, FrozenClockMovesOnlyWhenTold) {
    engine::Clock clock = engine::Clock::Frozen(kChristmasEve);
    EXPECT_EQ(clock.Now(), kChristmasEve);
    // Sixty frames of 1/60 s make one second, with no drift from rounding.
    for (int frame = 0; frame < 60; ++frame) clock.Advance(1.0 / 60.0);
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 12, 23, 10, 30, 1}));
    clock.Advance(-1.5);
    // 10:30:01 less 1.5 s is 10:29:59.5, and the half second is dropped from the reading.
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 12, 23, 10, 29, 59}));
    clock.SetOffset(TimeSpan::FromHours(26) + TimeSpan::FromMinutes(5));
    // SetOffset replaces what Advance had built up: 26 h 5 min counts from the frozen 10:30:00,
    // not from 10:29:59.5.
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 12, 24, 12, 35, 0}));
    clock.Advance(std::numeric_limits<double>::quiet_NaN());
    clock.Advance(std::numeric_limits<double>::infinity());
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 12, 24, 12, 35, 0}));
    // Absurd moves are held to a century rather than overflowing.
    clock.Advance(1e300);
    // The second move shows that the running total is held, not just each step: two separate
    // centuries would end far past 2127.
    clock.Advance(1e300);
    EXPECT_TRUE(clock.Now().IsValid());
    EXPECT_LE(clock.Now().year, 2026 + 101);
}

// Sets TZ for the whole process while it lives. The tzset calls make the C library read the
// variable again, both on entry and after it is put back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The value is copied because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST(Clock, SystemClockShowsTheLocalTimeZone) {
    const engine::Clock clock;
    TimeSpan shift;
    // Both readings are taken close together; retry across a second boundary.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // POSIX zone strings count westwards, so "IST-5:30" is 330 minutes ahead of UTC. If a
        // second ticks over between the readings the difference is 1 s too long, and the loop
        // tries again.
        LocalDateTime utc, india;
        {
            ScopedTimeZone zone("UTC0");
            utc = clock.Now();
        }
        {
            ScopedTimeZone zone("IST-5:30");
            india = clock.Now();
        }
        shift = india - utc;
        if (shift == TimeSpan::FromMinutes(330)) break;
    }
    EXPECT_EQ(shift, TimeSpan::FromMinutes(330));
}

TEST(Clock, SystemClockCanBeShifted) {
    engine::Clock clock;
    const LocalDateTime before = clock.Now();
    clock.SetOffset(TimeSpan::FromHours(3));
    const TimeSpan moved = clock.Now() - before;
    // Real time may pass between the readings, so the shift is checked as a range with 5 s to
    // spare.
    EXPECT_GE(moved, TimeSpan::FromHours(3));
    EXPECT_LE(moved, TimeSpan::FromHours(3) + TimeSpan::FromSeconds(5));
    EXPECT_TRUE(before.IsValid());
}

}  // namespace
}  // namespace persistence_test
