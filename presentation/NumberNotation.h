#pragma once
// How amounts are written on screen, a player's choice on the settings screen kept in the preference
// "NumberNotation": short suffixes (1.23K, 1aa), scientific (1.23e3) or long names (1.23 Thousand).
// Every amount the HUD, the farm's labels and the panels show goes through AmountText.

#include <string>
#include <string_view>

#include "economy/IdleCurrency.h"

namespace dalvony {

enum class NumberNotation { Short = 0, Scientific = 1, Long = 2 };
inline constexpr int kNumberNotations = 3;
inline constexpr std::string_view kNumberNotationKey = "NumberNotation";

// The stored choice; a missing or unknown value reads as Short. Read from the preferences when a scene
// loads and kept while it runs.
NumberNotation CurrentNotation();
void SetNotation(NumberNotation notation);
// The next one in the settings button's cycle: short → scientific → long → short.
NumberNotation NextNotation(NumberNotation notation);
// What the settings button says: "1.23K", "1.23e3", "1.23 Thousand".
std::string_view NotationName(NumberNotation notation);

// The amount in the current notation; the short form uses the given pattern ("#.##", "#.#").
std::string AmountText(IdleCurrency amount, std::string_view shortPattern = "#.##");
std::string AmountText(IdleCurrency amount, NumberNotation notation, std::string_view shortPattern = "#.##");

}  // namespace dalvony
