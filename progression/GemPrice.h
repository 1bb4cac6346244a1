#pragma once
// Paying in gems, the one rule the store's exchange and time travel share, as the query and the act of
// every purchase: the player must hold more gems than the price (holding exactly the price is not
// enough), and a price the player cannot pay takes nothing.

#include <string_view>

#include "economy/Purchase.h"

namespace dalvony {

class DataStructure;

// The words of the message box that refuses a price in gems.
inline constexpr std::string_view kNotEnoughGems = "You do not have enough gems";

// Whether the player can pay `price` gems now: None, or NotEnoughGems.
PurchaseRefusal GemPriceRefusal(const DataStructure& store, int price);
// Takes `price` gems when the query says None; false (nothing taken) when not.
bool PayGems(DataStructure& store, int price);

}  // namespace dalvony
