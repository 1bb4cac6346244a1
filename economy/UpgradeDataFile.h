#pragma once
// The text of the save file "/mf_UpgradeData" and what counts as damage in it.

#include <string>
#include <string_view>

#include "economy/DataToSave.h"

namespace dalvony {

// The longest time a station may keep a cow or an item: a day.
inline constexpr int kLongestStationSeconds = 86400;

std::string UpgradeDataText(const DataToSave& data);

// Reads a saved text into `out`. A text is sound when it is JSON of the record with every station and
// every saved field present, each of the right type, and every value one the game can hold: levels
// from 0 to below the station's limit in Constants, no negative amount, and station times from 1 to
// kLongestStationSeconds (the milk container's entry earning and time are never read, so not checked).
// Gives an empty text when `out` holds the file, else what is wrong (and `out` is unchanged).
std::string ReadUpgradeData(std::string_view text, DataToSave& out);

}  // namespace dalvony
