#pragma once
// The text of the save file "/mf_UpgradeData" and what counts as damage in it.

#include <string>
#include <string_view>

#include "economy/DataToSave.h"

namespace dalvony {

// Levels at or past this are damage: no station has nearly as many building stages.
inline constexpr int kMostStationLevels = 100000;

std::string UpgradeDataText(const DataToSave& data);

// Reads a saved text into `out`. A text is sound when it is JSON of the record with every station and
// every saved field present, each of the right type, and every level in [0, kMostStationLevels).
// Gives an empty text when `out` holds the file, else what is wrong (and `out` is unchanged).
std::string ReadUpgradeData(std::string_view text, DataToSave& out);

}  // namespace dalvony
