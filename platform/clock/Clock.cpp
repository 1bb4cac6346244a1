/*
 * Gives the local date and time shifted by an offset, based on either the system clock or a frozen
 * start. SetOffset replaces the offset and Advance adds to it, both within the same limit. A
 * frozen clock moves only through that offset.
 */
#include "platform/clock/Clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

// Shifts stay within a century each way, so adding two of them never overflows.
constexpr std::chrono::nanoseconds kMaxShift = std::chrono::hours(24 * 366 * 100);

std::chrono::nanoseconds ClampShift(std::chrono::nanoseconds shift) {
    return std::clamp(shift, -kMaxShift, kMaxShift);
}

LocalDateTime ToLocal(std::time_t seconds) {
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return LocalDateTime{};
    // A leap second reads as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    // tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, second};
}

}  // namespace

Clock Clock::Frozen(const LocalDateTime& start) {
    Clock clock;
    clock.frozenAt_ = start;
    return clock;
}

LocalDateTime Clock::Now() const {
    using namespace std::chrono;
    if (frozenAt_) {
        // Rounds down, not towards zero: an offset of −0.5 s counts as −1.
        const auto whole = floor<seconds>(offset_).count();
        return LocalDateTime::FromSecondsSinceYearOne(frozenAt_->SecondsSinceYearOne() + whole);
    }
    const auto at = floor<seconds>(system_clock::now() + offset_);
    return ToLocal(system_clock::to_time_t(at));
}

void Clock::SetOffset(TimeSpan offset) {
    const auto limitMs = std::chrono::duration_cast<std::chrono::milliseconds>(kMaxShift).count();
    // Clamping comes before the conversion to nanoseconds, which a huge millisecond count would
    // overflow.
    offset_ = std::chrono::milliseconds(std::clamp(offset.TotalMilliseconds(), -limitMs, limitMs));
}

void Clock::Advance(double seconds) {
    if (!std::isfinite(seconds)) return;
    const double limit = std::chrono::duration<double>(kMaxShift).count();
    // The step is clamped while still a double, so llround receives a value that fits 64 bits.
    const auto step = std::chrono::nanoseconds(std::llround(std::clamp(seconds, -limit, limit) * 1e9));
    offset_ = ClampShift(offset_ + step);
}

TimeSpan Clock::Offset() const {
    return TimeSpan::FromMilliseconds(std::chrono::duration_cast<std::chrono::milliseconds>(offset_).count());
}

}  // namespace engine
