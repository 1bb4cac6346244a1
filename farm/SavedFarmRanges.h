#pragma once
// What the farm's save files may hold: a value outside these ranges is not one the game wrote, and
// the file holding it is damaged.

#include <string>

#include "farm/CountData.h"
#include "farm/WalkingCharacterData.h"

namespace dalvony {

// Counters are never negative and stay far from the integer limit, so that a later increment cannot
// overflow; a box queue with the boxes on their way to it holds at most CharacterHandler::kQueueLimit.
inline constexpr int kMostCounted = 1'000'000'000;
// No station keeps an item longer than a day.
inline constexpr float kLongestStaySeconds = 86400;

// The first value out of range, as "<field> is <value>, ..."; empty when every value is in range.
std::string OutOfRange(const CountData& counts);
// Also counts the records waiting in each cow or box queue against the queue's places.
std::string OutOfRange(const WalkingCharacterData& walking);

}  // namespace dalvony
