#pragma once
// The local date and time as the game sees it. The runtime owns one Clock; tests and deterministic
// headless runs freeze it and move it by hand.

#include <chrono>
#include <optional>

#include "platform/clock/DateTime.h"

namespace engine {

class Clock {
public:
    // The system's wall clock shown in the local time zone (the TZ setting; the locale plays no part).
    Clock() = default;
    // A clock that stands at `start` and moves only through Advance and SetOffset.
    static Clock Frozen(const LocalDateTime& start);

    LocalDateTime Now() const;

    // Every later reading is the source's time plus `offset` (replaces any earlier offset or advance).
    void SetOffset(TimeSpan offset);
    // Moves the clock on; fractions of a second add up across calls.
    void Advance(double seconds);
    TimeSpan Offset() const;

private:
    std::optional<LocalDateTime> frozenAt_;
    std::chrono::nanoseconds offset_{0};
};

}  // namespace engine
