#pragma once
// The longest run one option or script command may ask for: a day of game time. A soak repeats the
// command; a larger number is a typing slip that would otherwise run until killed.

#include <cstdint>

namespace dalvony {

inline constexpr double kMostSecondsPerRun = 86400;
inline constexpr std::uint64_t kMostFramesPerRun = 5'184'000;  // a day at the fixed 60 frames a second

}  // namespace dalvony
