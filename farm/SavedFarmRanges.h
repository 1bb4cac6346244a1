#pragma once
// What the farm's save files may hold: a value outside these ranges is not one the game wrote, and
// the file holding it is damaged.

#include <cstddef>
#include <string>
#include <string_view>

#include "farm/CountData.h"
#include "farm/WalkingCharacterData.h"

namespace dalvony {

// Counters stay far from the integer limit, so that a later booking cannot overflow (the truck
// reservations may run below zero in play, so the bound is on the size); a box queue holds from 0 to
// CharacterHandler::kQueueLimit boxes, counting those on their way to it.
inline constexpr int kMostCounted = 1'000'000'000;
// No station keeps an item longer than a day.
inline constexpr float kLongestStaySeconds = 86400;
// Far more cows and items than the largest farm holds (its places take some hundreds); restoring a
// list past this would stall the start for minutes.
inline constexpr std::size_t kMostWalkingRecords = 10000;

// The first value out of range, as "<field> is <value>, ..."; empty when every value is in range.
std::string OutOfRange(const CountData& counts);
std::string OutOfRange(const WalkingCharacterData& walking);

// Reads a saved "/CountDataPath" or "/WalkingCharacterData" text as the start reads it: its record,
// then the ranges above. Gives an empty text when `out` holds the file, else what is wrong.
std::string ReadFarmSave(std::string_view text, CountData& out);
std::string ReadFarmSave(std::string_view text, WalkingCharacterData& out);

}  // namespace dalvony
