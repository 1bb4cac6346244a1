#pragma once
// Every purchase of the player is a query and an act: the query answers whether it can be bought now
// and, if not, why (a PurchaseRefusal); the act buys only on None and otherwise shows the reason. The
// money test of every query is Affordable, so that the rule exists once.

#include "economy/IdleCurrency.h"

namespace dalvony {

enum class PurchaseRefusal {
    None,                 // it can
    AlreadyBought,        // a station bought before
    LastLevel,            // at its last level (or nothing of it is sold there)
    NotEnoughMoney,       // the money is not more than the price
    NotEnoughGems,        // the gems are not more than the price
    MissingPrerequisite,  // the station before it in the chain is not bought
    CoolingDown,          // bought less than two seconds ago
};

// Money equal to the price is not enough.
inline bool Affordable(const IdleCurrency& money, const IdleCurrency& price) {
    return money > price;
}

}  // namespace dalvony
