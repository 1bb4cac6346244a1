#pragma once
// The game's save files as one set, and what counts as damage in each: the same reading the start
// does, so that a file called sound here is one the game takes as it is.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dalvony {

// The station records, the farm's counters and walking characters, and the trucks on the road.
inline constexpr std::array<std::string_view, 4> kSaveFiles = {"/mf_UpgradeData", "/CountDataPath",
                                                               "/WalkingCharacterData", "/AllTruckData"};

std::vector<std::string> SaveFileNames();

// What is wrong with `text` as the save file `name`; empty when the start would take it. A name that
// is not one of kSaveFiles is wrong too.
std::string SaveFileDamage(std::string_view name, const std::string& text);

}  // namespace dalvony
